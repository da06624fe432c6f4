// SPDX-License-Identifier: MIT
#pragma once

namespace XLibraryToolsIOS {

/// Whether and how the network can be reached now.
class NetworkStatus
{
public:
    static bool IsOffline();
    /// Reachable through a network other than the cellular one.
    static bool IsWifi();
    static bool IsCellular();
    /// Not offered; always throws Runtime::NotImplementedException.
    static void UnsupportedOperation();
    static bool IsNetworkAvailable();
};

} // namespace XLibraryToolsIOS
