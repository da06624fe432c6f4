// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/uiapplicationdelegate.h"

#include <QUrl>

#include <memory>

class QQuickWindow;

namespace IOS {

class FormsApplication;

/// The toolkit's application delegate: holds the application object loaded into it and, at
/// launch, creates the main window and shows the application's main page in it.
class FormsApplicationDelegate : public UIApplicationDelegate
{
public:
    /// `windowLayout` is the main window's QML: a Window with an item named "pageHost" that the
    /// main page fills.
    explicit FormsApplicationDelegate(QUrl windowLayout);
    ~FormsApplicationDelegate() override;

    /// The launch step: creates the main window, puts the main page in it, shows it and starts
    /// the application object. Throws Runtime::InvalidOperationException when no application
    /// with a main page is loaded or the window does not load.
    bool FinishedLaunching(UIApplication &application, const QVariantMap &launchOptions) override;

    /// The main window; null before the launch step.
    QQuickWindow *Window() const { return m_window.get(); }
    FormsApplication *Application() const { return m_application.get(); }

protected:
    /// Takes over the application object whose main page the launch step shows.
    void LoadApplication(std::unique_ptr<FormsApplication> application);

private:
    QUrl m_windowLayout;
    std::unique_ptr<QQuickWindow> m_window;
    // Declared after the window: the pages go first, then the window that showed them.
    std::unique_ptr<FormsApplication> m_application;
};

} // namespace IOS
