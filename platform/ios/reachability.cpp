// SPDX-License-Identifier: MIT
#include "platform/ios/reachability.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace IOS {

namespace {
// Interfaces whose names begin with this count as the carrier data network.
constexpr auto CellularPrefix = "wwan";

QList<InterfaceState> CurrentInterfaces()
{
    QList<InterfaceState> states;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        states.append({interface.name(), flags.testFlag(QNetworkInterface::IsUp),
                       flags.testFlag(QNetworkInterface::IsRunning), flags.testFlag(QNetworkInterface::IsLoopBack)});
    }
    return states;
}

// Loaded once; null when no backend is available.
QNetworkInformation *NetworkInformation()
{
    // Initialised once per process; if no backend loads, every call uses the interface list
    // instead.
    static QNetworkInformation *const information =
        QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance() : nullptr;
    return information;
}
} // namespace

NetworkReachability Reachability::InternetConnectionStatus()
{
    QNetworkInformation *information = NetworkInformation();
    // When the backend cannot tell, the interface flags decide.
    if (!information || information->reachability() == QNetworkInformation::Reachability::Unknown)
        return FromInterfaces(CurrentInterfaces());
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected)
        return NetworkReachability::NotReachable;
    // A hospital server on the local network counts: local and site reachability are enough.
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular
        ? NetworkReachability::ReachableViaCarrierDataNetwork
        : NetworkReachability::ReachableViaWiFiNetwork;
}

bool Reachability::IsReachable()
{
    return InternetConnectionStatus() != NetworkReachability::NotReachable;
}

NetworkReachability Reachability::FromInterfaces(const QList<InterfaceState> &interfaces)
{
    bool cellular = false;
    for (const InterfaceState &state : interfaces) {
        // Only interfaces that are up and running and are not loopback count.
        if (!state.IsUp || !state.IsRunning || state.IsLoopback)
            continue;
        // The first usable non-cellular interface wins at once, whatever its position: [lo, wwan0,
        // eth0] skips lo, notes wwan0 and returns Wi-Fi at eth0.
        if (!state.Name.startsWith(QLatin1String(CellularPrefix)))
            return NetworkReachability::ReachableViaWiFiNetwork;
        cellular = true;
    }
    // An empty list, or one with no usable interface, is NotReachable.
    return cellular ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

} // namespace IOS
