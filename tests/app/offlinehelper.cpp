// SPDX-License-Identifier: MIT
// Runs the network check and prints its answer and the toasts it showed, one per line, so a
// test can run it where the network is out of reach (a network namespace of its own).
#include "app/uinotifications.h"
#include "tests/app/toastrecorder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ToastRecorder recorder;
    const bool reachable = QoAppMobile::iOS::UiNotifications::CheckNetwork();
    QTextStream out(stdout);
    out << (reachable ? "reachable" : "unreachable") << '\n';
    for (const auto &toast : recorder.toasts)
        out << toast.kind << '|' << toast.title << '|' << toast.message << '\n';
    return 0;
}
