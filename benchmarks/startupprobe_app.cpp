// SPDX-License-Identifier: MIT
// The app launched as usual, but it writes "frame" and quits once the first frame of the login
// page is on screen: the timed process of bench_startup.
#include "app/appdelegate.h"
#include "app/qmlplugins.h"
#include "platform/ios/uiapplication.h"

#include <QCoreApplication>
#include <QQuickWindow>

#include <cstdio>

namespace {
class FirstFrameDelegate : public QoAppMobile::iOS::AppDelegate
{
public:
    bool FinishedLaunching(IOS::UIApplication &application, const QVariantMap &launchOptions) override
    {
        const bool launched = AppDelegate::FinishedLaunching(application, launchOptions);
        QObject::connect(Window(), &QQuickWindow::frameSwapped, Window(), [] {
            std::puts("frame");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::SingleShotConnection);
        return launched;
    }
};
} // namespace

int main(int argc, char **argv)
{
    return IOS::UIApplication::Main(argc, argv, [] { return std::make_unique<FirstFrameDelegate>(); });
}
