// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/ibarcodescanner.h"

namespace XLibraryToolsIOS {

/// Scans one barcode with the camera scanner.
class BarcodeScanner : public XLibraryTools::IBarcodeScanner
{
public:
    /// Fails with Runtime::NullReferenceException when the scan ends without a barcode.
    QCoro::Task<XLibraryTools::ScanResult> ScanAsync() override;
};

} // namespace XLibraryToolsIOS
