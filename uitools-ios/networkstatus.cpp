// SPDX-License-Identifier: MIT
#include "uitools-ios/networkstatus.h"

#include "platform/ios/reachability.h"
#include "platform/runtime/exceptions.h"

namespace XLibraryToolsIOS {

bool NetworkStatus::IsOffline()
{
    return !IsCellular() && !IsWifi();
}

bool NetworkStatus::IsWifi()
{
    return IOS::Reachability::InternetConnectionStatus() == IOS::NetworkReachability::ReachableViaWiFiNetwork;
}

bool NetworkStatus::IsCellular()
{
    return IOS::Reachability::InternetConnectionStatus() == IOS::NetworkReachability::ReachableViaCarrierDataNetwork;
}

void NetworkStatus::UnsupportedOperation()
{
    throw Runtime::NotImplementedException(QStringLiteral("The network status does not offer this operation."));
}

bool NetworkStatus::IsNetworkAvailable()
{
    return IOS::Reachability::IsReachable();
}

} // namespace XLibraryToolsIOS
