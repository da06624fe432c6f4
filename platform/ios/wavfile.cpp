// SPDX-License-Identifier: MIT
#include "platform/ios/wavfile.h"

#include <QtEndian>

namespace IOS {

namespace {
constexpr quint16 LinearPcm = 1;
constexpr quint16 BitsPerSample = 16;
constexpr quint32 FormatChunkSize = 16;
constexpr qsizetype ChunkHeaderSize = 8;
constexpr quint16 MaxChannels = 8;

// Writes the bytes of value in little-endian order, whatever the host's byte order.
template<typename T>
void Append(QByteArray &bytes, T value)
{
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof(little));
}

// Reads a little-endian T at offset; the caller must keep offset + sizeof(T) within bytes.
template<typename T>
T Read(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}
} // namespace

QByteArray WavHeader(const PcmFormat &format, quint32 dataBytes)
{
    QByteArray header;
    header.reserve(44);
    header += "RIFF";
    // The RIFF size counts all that follows its own field, the 36 remaining header bytes plus the
    // samples: 1000 sample bytes give 1036. Hence dataBytes is limited to MaxWavDataBytes.
    Append<quint32>(header, 36 + dataBytes);
    header += "WAVEfmt ";
    Append<quint32>(header, FormatChunkSize);
    Append<quint16>(header, LinearPcm);
    Append<quint16>(header, format.Channels);
    Append<quint32>(header, format.SampleRate);
    // Byte rate is frames per second times bytes per frame: 44100 Hz stereo gives 44100 × 4 =
    // 176400.
    Append<quint32>(header, format.SampleRate * format.FrameBytes());
    Append<quint16>(header, quint16(format.FrameBytes()));
    Append<quint16>(header, BitsPerSample);
    header += "data";
    Append<quint32>(header, dataBytes);
    return header;
}

bool ParseWav(const QByteArray &bytes, PcmFormat *format, QByteArray *samples, QString *error)
{
    // The first 12 bytes are the RIFF id, its size and the WAVE tag; the RIFF size itself is not
    // checked.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        *error = QStringLiteral("Not a WAVE file.");
        return false;
    }
    bool haveFormat = false;
    // Each pass needs a whole 8-byte chunk header, a 4-byte id and a 32-bit size; unknown chunks
    // are skipped.
    for (qsizetype offset = 12; offset + ChunkHeaderSize <= bytes.size();) {
        const QByteArray id = bytes.mid(offset, 4);
        const quint32 size = Read<quint32>(bytes, offset + 4);
        const qsizetype body = offset + ChunkHeaderSize;
        // A truncated file holds fewer bytes than its chunk announces.
        const qsizetype available = qMin<qsizetype>(size, bytes.size() - body);
        if (id == "fmt ") {
            // fmt body offsets: 0 format tag, 2 channels, 4 sample rate, 14 bits per sample; fmt
            // chunks longer than 16 bytes are accepted too.
            if (available < qsizetype(FormatChunkSize) || Read<quint16>(bytes, body) != LinearPcm
                || Read<quint16>(bytes, body + 14) != BitsPerSample) {
                *error = QStringLiteral("Only 16-bit linear PCM is played.");
                return false;
            }
            format->Channels = Read<quint16>(bytes, body + 2);
            format->SampleRate = Read<quint32>(bytes, body + 4);
            if (format->Channels == 0 || format->Channels > MaxChannels || format->SampleRate == 0) {
                *error = QStringLiteral("The WAVE format is invalid.");
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            // A data chunk that comes before any fmt chunk ends the scan with the no-format error.
            if (!haveFormat)
                break;
            *samples = bytes.mid(body, available - available % format->FrameBytes());
            return true;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one byte more: size 7
        // advances 8 bytes past the body.
        offset = body + size + (size & 1);
    }
    *error = QStringLiteral("The WAVE file has no format or no data.");
    return false;
}

} // namespace IOS
