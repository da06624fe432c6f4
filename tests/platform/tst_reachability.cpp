// SPDX-License-Identifier: MIT
#include "platform/ios/reachability.h"

#include <QTest>

using IOS::InterfaceState;
using IOS::NetworkReachability;

// A table test of Reachability::FromInterfaces, which maps a list of interface states to one
// reachability value.
class TestReachability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // According to the expected values: the loopback interface, and interfaces that are down or
    // are up without running, give NotReachable. A running wwan interface alone counts as carrier
    // data, and a running ethernet interface gives Wi-Fi reachability even when cellular is also
    // running.
    void fromInterfaces_data()
    {
        QTest::addColumn<QList<InterfaceState>>("interfaces");
        QTest::addColumn<NetworkReachability>("expected");
        const InterfaceState loopback{QStringLiteral("lo"), true, true, true};
        const InterfaceState ethernet{QStringLiteral("eth0"), true, true, false};
        const InterfaceState cellular{QStringLiteral("wwan0"), true, true, false};
        const InterfaceState unplugged{QStringLiteral("eth1"), true, false, false};
        const InterfaceState down{QStringLiteral("wlan0"), false, false, false};

        QTest::newRow("none") << QList<InterfaceState>{} << NetworkReachability::NotReachable;
        QTest::newRow("loopback only") << QList{loopback} << NetworkReachability::NotReachable;
        QTest::newRow("up but not running") << QList{loopback, unplugged, down} << NetworkReachability::NotReachable;
        QTest::newRow("ethernet") << QList{loopback, ethernet} << NetworkReachability::ReachableViaWiFiNetwork;
        QTest::newRow("cellular only") << QList{loopback, cellular} << NetworkReachability::ReachableViaCarrierDataNetwork;
        QTest::newRow("cellular and ethernet") << QList{cellular, ethernet} << NetworkReachability::ReachableViaWiFiNetwork;
    }

    void fromInterfaces()
    {
        QFETCH(QList<InterfaceState>, interfaces);
        QFETCH(NetworkReachability, expected);
        // The function is called statically on the list alone, so the result depends only on the
        // interface states.
        QCOMPARE(IOS::Reachability::FromInterfaces(interfaces), expected);
    }
};

// No GUI is needed, since the function works on plain values.
QTEST_GUILESS_MAIN(TestReachability)
#include "tst_reachability.moc"
