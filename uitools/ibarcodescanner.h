// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/scanresult.h"

#include <QCoroTask>

namespace XLibraryTools {

/// Reads one barcode with the camera.
class IBarcodeScanner
{
public:
    virtual ~IBarcodeScanner() = default;
    /// The decoded barcode; the task fails when the scan ends without one (cancelled).
    virtual QCoro::Task<ScanResult> ScanAsync() = 0;
};

} // namespace XLibraryTools
