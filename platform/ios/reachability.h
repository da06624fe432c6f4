// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

namespace IOS {

/// How the network can be reached now.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaWiFiNetwork = 2, ///< any network other than the cellular one
};

/// What a network interface reports of itself.
struct InterfaceState
{
    QString Name;
    bool IsUp = false;
    bool IsRunning = false;
    bool IsLoopback = false;
};

/// Network reachability: the system's network information when a backend for it loads and
/// knows the answer, else a look at the network interfaces.
class Reachability
{
public:
    static NetworkReachability InternetConnectionStatus();
    static bool IsReachable();
    /// An interface that is up, running and not loopback makes the network reachable; a wwan*
    /// interface counts as cellular, when it is the only one.
    static NetworkReachability FromInterfaces(const QList<InterfaceState> &interfaces);
};

} // namespace IOS
