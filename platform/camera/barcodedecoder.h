// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <ZXing/DecodeHints.h>

#include <optional>

namespace Camera {

/// Finds a barcode in one camera frame with zxing-cpp, tuned to keep up with 30 frames a second.
class BarcodeDecoder
{
public:
    /// The hints used for live frames: the 1D and 2D formats zxing-cpp reads, but Micro QR.
    static ZXing::DecodeHints Hints();
    /// The text of a barcode in \a frame, if the frame shows one. Large frames are scaled
    /// down to 640 pixels on their longer side first. Never throws: a frame the library fails
    /// on gives no text.
    static std::optional<QString> Decode(const QImage &frame);
};

} // namespace Camera
