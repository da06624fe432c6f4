// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// Identifies the device to the server.
class IDeviceInfo
{
public:
    virtual ~IDeviceInfo() = default;
    /// Not offered on this device; always throws Runtime::NotImplementedException.
    virtual void UnsupportedOperation() = 0;
    /// The vendor identifier: the same text on every start of this app on this device.
    virtual QString GetVendorIdentifier() = 0;
    /// The identifier the app sends as its device id; the vendor identifier.
    virtual QString GetDeviceId() = 0;
};

} // namespace XLibraryTools
