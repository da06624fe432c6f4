// SPDX-License-Identifier: MIT
#include "platform/ios/formsapplication.h"

#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/runtime/exceptions.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace IOS {

namespace {
QPointer<FormsApplication> &CurrentApplication()
{
    // A QPointer, so it reads null once the application object is destroyed.
    static QPointer<FormsApplication> current;
    return current;
}
} // namespace

FormsApplication::FormsApplication()
{
    // Each new application object replaces the previous one as Current().
    CurrentApplication() = this;
}

FormsApplication::~FormsApplication() = default;

FormsApplication *FormsApplication::Current()
{
    return CurrentApplication();
}

void FormsApplication::SetMainPage(std::unique_ptr<Mvvm::NavigationPage> page)
{
    m_mainPage = std::move(page);
}

QVariant FormsApplication::Resource(const QString &key) const
{
    // Only properties declared by the layout's meta-object count; a name it lacks gives an invalid
    // QVariant.
    if (!m_resources || m_resources->metaObject()->indexOfProperty(key.toUtf8().constData()) < 0)
        return {};
    return m_resources->property(key.toUtf8().constData());
}

void FormsApplication::LoadResources(const QUrl &layout)
{
    QQmlEngine *engine = Forms::Engine();
    if (!engine)
        throw Runtime::InvalidOperationException(QStringLiteral("The toolkit is not initialised."));
    QQmlComponent component(engine, layout);
    std::unique_ptr<QObject> resources(component.create());
    if (!resources)
        throw Runtime::InvalidOperationException(QStringLiteral("The application's layout did not load: ")
                                                 + component.errorString());
    // The unique_ptr owns the dictionary, so the engine's garbage collector must not delete it as
    // well. A second load destroys the earlier dictionary.
    QQmlEngine::setObjectOwnership(resources.get(), QQmlEngine::CppOwnership);
    m_resources = std::move(resources);
}

void FormsApplication::Start()
{
    // Guards against connecting twice, which would deliver each state change, and so each OnSleep
    // or OnResume, twice.
    if (m_started)
        return;
    m_started = true;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &FormsApplication::OnApplicationStateChanged);
    OnStart();
}

void FormsApplication::OnApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    // Only a change between active and not active calls a hook: Inactive then Hidden gives one
    // OnSleep, and Active while awake gives nothing.
    if (active == !m_sleeping)
        return;
    m_sleeping = !active;
    if (m_sleeping)
        OnSleep();
    else
        OnResume();
}

} // namespace IOS
