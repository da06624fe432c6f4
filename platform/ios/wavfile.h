// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace IOS {

/// The shape of 16-bit little-endian linear PCM audio, as the recorder writes it and the player
/// plays it.
struct PcmFormat
{
    quint16 Channels = 2;
    quint32 SampleRate = 44100;

    quint32 FrameBytes() const { return Channels * 2u; }
};

inline constexpr qsizetype WavHeaderSize = 44;

/// The 44-byte RIFF/WAVE header of a file holding \a dataBytes bytes of samples.
QByteArray WavHeader(const PcmFormat &format, quint32 dataBytes);

/// The largest sample data a WAVE file can hold: its RIFF size is a 32-bit count.
constexpr quint64 MaxWavDataBytes = 0xFFFFFFFFull - 36;

/// Reads a WAVE file of 16-bit linear PCM: its format and its sample data. Returns false with
/// \a error set when the bytes are not such a file.
bool ParseWav(const QByteArray &bytes, PcmFormat *format, QByteArray *samples, QString *error);

} // namespace IOS
