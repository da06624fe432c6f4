// SPDX-License-Identifier: MIT
#include "platform/ios/formsapplicationdelegate.h"

#include "platform/ios/forms.h"
#include "platform/ios/formsapplication.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/runtime/exceptions.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace IOS {

FormsApplicationDelegate::FormsApplicationDelegate(QUrl windowLayout)
    : m_windowLayout(std::move(windowLayout))
{
}

FormsApplicationDelegate::~FormsApplicationDelegate() = default;

void FormsApplicationDelegate::LoadApplication(std::unique_ptr<FormsApplication> application)
{
    m_application = std::move(application);
}

bool FormsApplicationDelegate::FinishedLaunching(UIApplication &, const QVariantMap &)
{
    // Checked first, so nothing is created when there is no page to show.
    if (!m_application || !m_application->MainPage())
        throw Runtime::InvalidOperationException(QStringLiteral("No application with a main page is loaded."));

    QQmlComponent component(Forms::Engine(), m_windowLayout);
    // Held by a unique_ptr, so a throw for a missing window or page host deletes whatever the
    // component created.
    std::unique_ptr<QObject> created(component.create());
    auto *window = qobject_cast<QQuickWindow *>(created.get());
    QQuickItem *pageHost = window ? window->findChild<QQuickItem *>(QStringLiteral("pageHost")) : nullptr;
    if (!pageHost)
        throw Runtime::InvalidOperationException(QStringLiteral("The main window did not load: ")
                                                 + component.errorString());
    created.release();
    // The window is owned by m_window, not by the engine's garbage collector.
    QQmlEngine::setObjectOwnership(window, QQmlEngine::CppOwnership);
    m_window.reset(window);

    QQuickItem *page = m_application->MainPage()->View();
    page->setParentItem(pageHost);
    window->show();
    // Focus goes to the page after the window is shown, so key input reaches it.
    page->forceActiveFocus();
    // Started last, so OnStart runs with the main page already on screen.
    m_application->Start();
    return true;
}

} // namespace IOS
