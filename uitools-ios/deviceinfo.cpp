// SPDX-License-Identifier: MIT
#include "uitools-ios/deviceinfo.h"

#include "platform/ios/device.h"
#include "platform/runtime/exceptions.h"

namespace XLibraryToolsIOS {

void DeviceInfo::UnsupportedOperation()
{
    throw Runtime::NotImplementedException(QStringLiteral("The device information does not offer this operation."));
}

QString DeviceInfo::GetVendorIdentifier()
{
    return IOS::Device::CurrentDevice().IdentifierForVendor().toString(QUuid::WithoutBraces).toUpper();
}

QString DeviceInfo::GetDeviceId()
{
    return GetVendorIdentifier();
}

} // namespace XLibraryToolsIOS
