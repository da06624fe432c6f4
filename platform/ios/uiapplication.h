// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

class QGuiApplication;

namespace IOS {

class UIApplicationDelegate;

/// The application main loop: the process's GUI application and its delegate.
class UIApplication
{
public:
    using DelegateFactory = std::function<std::unique_ptr<UIApplicationDelegate>()>;

    /// Creates the GUI application, makes the delegate with `makeDelegate`, tells it that the
    /// process has launched and runs the event loop; the process's exit code. The delegate
    /// lives until the loop ends.
    static int Main(int argc, char **argv, const DelegateFactory &makeDelegate);

    explicit UIApplication(QGuiApplication &application);

    QGuiApplication &Application() const { return m_application; }

private:
    QGuiApplication &m_application;
};

} // namespace IOS
