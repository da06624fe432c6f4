// SPDX-License-Identifier: MIT
// Prints what the device services report, so tests can ask a separate process.
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/networkstatus.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString question = app.arguments().value(1);
    if (question == QLatin1String("device-id"))
        out << XLibraryToolsIOS::DeviceInfo().GetDeviceId() << '\n';
    else if (question == QLatin1String("network"))
        out << (XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable() ? "available" : "unavailable") << '\n';
    else
        return 2;
    return 0;
}
