// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <ZXing/BarcodeFormat.h>

/// Camera-like frames for scanner tests and benchmarks: grey noise, optionally with a barcode
/// made by zxing-cpp's writer pasted in.
namespace BarcodeFrames {

/// A \a width x \a height greyscale frame of noise, the same for the same seed.
QImage NoiseFrame(int width, int height, quint32 seed);
/// NoiseFrame with \a text encoded as \a format, \a codeWidth x \a codeHeight pixels, near the
/// frame's centre; the code's dark and light modules are noisy too.
QImage FrameWithBarcode(int width, int height, ZXing::BarcodeFormat format, const QString &text, int codeWidth,
                        int codeHeight);

} // namespace BarcodeFrames
