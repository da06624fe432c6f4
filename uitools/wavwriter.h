// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>

namespace XLibraryTools {

/// Builds WAVE files (RIFF, linear PCM, 1 channel, 44,100 Hz, 16-bit) from samples, with the
/// byte-order helpers it is made of. Every multi-byte field is little-endian on any device.
class WavWriter
{
public:
    /// A 44-byte header followed by the samples. Throws Runtime::OverflowException when the
    /// file length does not fit a 32-bit signed count.
    static QByteArray BuildWav(const QList<qint16> &samples);
    /// The value's 2 bytes, least significant first.
    static QByteArray Int16ToLittleEndian(qint16 value);
    /// The value's 4 bytes, least significant first.
    static QByteArray Int32ToLittleEndian(qint32 value);
    /// The value's 2 bytes in the order opposite to the device's own.
    static QByteArray SwapBytes16(qint16 value);
    /// Samples made of consecutive byte pairs in the device's own order; an odd last byte is dropped.
    static QList<qint16> BytesToSamples(const QByteArray &bytes);
};

} // namespace XLibraryTools
