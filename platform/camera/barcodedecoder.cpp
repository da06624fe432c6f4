// SPDX-License-Identifier: MIT
#include "platform/camera/barcodedecoder.h"

#include <ZXing/ReadBarcode.h>

namespace Camera {

namespace {
// Frames are decoded at most this wide (or high): a 1280x720 frame halved decodes in about a
// quarter of the time, and a barcode filling a camera picture keeps plenty of pixels.
constexpr int MaxFrameSide = 640;
}

ZXing::DecodeHints BarcodeDecoder::Hints()
{
    // All formats, trying hard; not rotated: the user turns the camera to a 1D code, and the
    // rotated passes would nearly double the time of every frame without a barcode.
    return ZXing::DecodeHints().setTryRotate(false);
}

std::optional<QString> BarcodeDecoder::Decode(const QImage &frame)
{
    QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    if (qMax(grey.width(), grey.height()) > MaxFrameSide)
        grey = grey.scaled(MaxFrameSide, MaxFrameSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, Hints());
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

} // namespace Camera
