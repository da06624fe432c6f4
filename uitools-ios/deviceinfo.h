// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/ideviceinfo.h"

namespace XLibraryToolsIOS {

/// The device's identifier for this app.
class DeviceInfo : public XLibraryTools::IDeviceInfo
{
public:
    void UnsupportedOperation() override;
    /// The vendor identifier as an upper-case UUID text without braces.
    QString GetVendorIdentifier() override;
    QString GetDeviceId() override;
};

} // namespace XLibraryToolsIOS
