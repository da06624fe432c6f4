// SPDX-License-Identifier: MIT
#include "platform/camera/barcodedecoder.h"

#include <ZXing/ReadBarcode.h>

#include <exception>

namespace Camera {

namespace {
// Frames are decoded at most this wide (or high): a 1280x720 frame halved decodes in about a
// quarter of the time, and a barcode filling a camera picture keeps plenty of pixels.
constexpr int MaxFrameSide = 640;
}

ZXing::DecodeHints BarcodeDecoder::Hints()
{
    // All formats but Micro QR, trying hard; not rotated: the user turns the camera to a 1D
    // code, and the rotated passes would nearly double the time of every frame without a
    // barcode. The Micro QR sampler of zxing-cpp 1.4 fails an assertion on some noisy frames,
    // which ends the process instead of throwing.
    using ZXing::BarcodeFormat;
    return ZXing::DecodeHints()
        .setFormats(BarcodeFormat::LinearCodes | BarcodeFormat::Aztec | BarcodeFormat::DataMatrix
                    | BarcodeFormat::MaxiCode | BarcodeFormat::PDF417 | BarcodeFormat::QRCode)
        .setTryRotate(false);
}

std::optional<QString> BarcodeDecoder::Decode(const QImage &frame)
{
    QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    if (qMax(grey.width(), grey.height()) > MaxFrameSide)
        grey = grey.scaled(MaxFrameSide, MaxFrameSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    // zxing-cpp's detectors throw on some frames (std::out_of_range from the Aztec detector on
    // frames a few pixels high); a frame the library cannot read shows no code, and the scan
    // goes on with the next one.
    try {
        const ZXing::Result result = ZXing::ReadBarcode(view, Hints());
        if (!result.isValid())
            return std::nullopt;
        return QString::fromStdString(result.text());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace Camera
