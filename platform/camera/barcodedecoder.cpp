// SPDX-License-Identifier: MIT
#include "platform/camera/barcodedecoder.h"

#include <ZXing/ReadBarcode.h>

namespace Camera {

ZXing::DecodeHints BarcodeDecoder::Hints()
{
    return ZXing::DecodeHints();
}

std::optional<QString> BarcodeDecoder::Decode(const QImage &frame)
{
    const QImage grey = frame.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, Hints());
    if (!result.isValid())
        return std::nullopt;
    return QString::fromStdString(result.text());
}

} // namespace Camera
