// SPDX-License-Identifier: MIT
#include "platform/ios/uiapplication.h"

#include "platform/ios/launchwarmup.h"
#include "platform/ios/uiapplicationdelegate.h"

#include "platform/runtime/exceptions.h"

#include <QDebug>
#include <QGuiApplication>

namespace IOS {

// Only holds a reference, so the QGuiApplication must outlive this object; Main keeps both on its
// own stack frame.
UIApplication::UIApplication(QGuiApplication &application)
    : m_application(application)
{
}

int UIApplication::Main(int argc, char **argv, const DelegateFactory &makeDelegate)
{
    // The GUI application lives in this frame, so everything the delegate made must be destroyed
    // before Main returns, which is why the delegate is reset after the loop.
    QGuiApplication application(argc, argv);
    UIApplication uiApplication(application);
    std::unique_ptr<UIApplicationDelegate> appDelegate = makeDelegate();
    try {
        // The warm-up object lives only for the launch call; a Runtime::Exception thrown while
        // launching ends the process with exit code 1 before the event loop ever starts.
        const LaunchWarmUp warmUp;
        if (!appDelegate->FinishedLaunching(uiApplication, {}))
            return 1;
    } catch (const Runtime::Exception &failure) {
        qCritical().noquote() << "The launch failed:" << failure.ToString();
        return 1;
    }
    const int exitCode = application.exec();
    // The delegate owns the window and the pages: they go before the GUI application does.
    appDelegate.reset();
    return exitCode;
}

} // namespace IOS
