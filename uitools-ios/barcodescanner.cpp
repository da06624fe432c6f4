// SPDX-License-Identifier: MIT
#include "uitools-ios/barcodescanner.h"

#include "platform/camera/camerascanner.h"
#include "platform/runtime/exceptions.h"

namespace XLibraryToolsIOS {

namespace {
constexpr auto TopText = "Hold the camera over the barcode";
constexpr auto BottomText = "The code is read by itself";
} // namespace

QCoro::Task<XLibraryTools::ScanResult> BarcodeScanner::ScanAsync()
{
    Camera::CameraScanner scanner;
    scanner.SetUseCustomOverlay(false);
    scanner.SetTopText(QLatin1String(TopText));
    scanner.SetBottomText(QLatin1String(BottomText));
    const std::optional<QString> text = co_await scanner.Scan();
    if (!text)
        throw Runtime::NullReferenceException(QStringLiteral("The scan ended without a barcode."));
    XLibraryTools::ScanResult result;
    result.SetText(*text);
    co_return result;
}

} // namespace XLibraryToolsIOS
