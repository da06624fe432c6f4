// SPDX-License-Identifier: MIT
#include "uitools/wavwriter.h"

#include "platform/runtime/exceptions.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace XLibraryTools {

namespace {
constexpr qint32 HeaderSize = 44;
constexpr qint16 PcmFormat = 1;
constexpr qint16 Channels = 1;
constexpr qint32 SampleRate = 44100;
constexpr qint16 BytesPerSample = 2;
constexpr qint16 BitsPerSample = 16;
constexpr qint32 FormatChunkSize = 16;

template<typename T>
QByteArray RawBytes(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof(value));
}
} // namespace

QByteArray WavWriter::BuildWav(const QList<qint16> &samples)
{
    qint32 dataSize = 0;
    qint32 totalLength = 0;
    if (samples.size() > std::numeric_limits<qint32>::max()
        || qMulOverflow(qint32(samples.size()), qint32(BytesPerSample), &dataSize)
        || qAddOverflow(HeaderSize, dataSize, &totalLength))
        throw Runtime::OverflowException(QStringLiteral("Too many samples for one WAVE file."));

    QByteArray wav;
    wav.reserve(totalLength);
    wav += "RIFF";
    wav += Int32ToLittleEndian(totalLength - 8);
    wav += "WAVE";
    wav += "fmt ";
    wav += Int32ToLittleEndian(FormatChunkSize);
    wav += Int16ToLittleEndian(PcmFormat);
    wav += Int16ToLittleEndian(Channels);
    wav += Int32ToLittleEndian(SampleRate);
    wav += Int32ToLittleEndian(SampleRate * Channels * BytesPerSample);
    wav += Int16ToLittleEndian(Channels * BytesPerSample);
    wav += Int16ToLittleEndian(BitsPerSample);
    wav += "data";
    wav += Int32ToLittleEndian(dataSize);
    for (const qint16 sample : samples)
        wav += Int16ToLittleEndian(sample);
    return wav;
}

QByteArray WavWriter::Int16ToLittleEndian(qint16 value)
{
    return RawBytes(qToLittleEndian(value));
}

QByteArray WavWriter::Int32ToLittleEndian(qint32 value)
{
    return RawBytes(qToLittleEndian(value));
}

QByteArray WavWriter::SwapBytes16(qint16 value)
{
    return RawBytes(qbswap(value));
}

QList<qint16> WavWriter::BytesToSamples(const QByteArray &bytes)
{
    QList<qint16> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(qint16));
    return samples;
}

} // namespace XLibraryTools
