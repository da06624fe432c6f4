// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace Mvvm {
class NavigationPage;
}

namespace IOS {

/// The toolkit's application object: the main page, the application-level resources and the
/// life-cycle events start, sleep and resume, which follow the GUI application's state.
class FormsApplication : public QObject
{
    Q_OBJECT

public:
    FormsApplication();
    ~FormsApplication() override;

    /// The application object made last; null when there is none.
    static FormsApplication *Current();

    Mvvm::NavigationPage *MainPage() const { return m_mainPage.get(); }
    void SetMainPage(std::unique_ptr<Mvvm::NavigationPage> page);

    /// The resource dictionary: the root object of the application's layout; null before it is loaded.
    QObject *Resources() const { return m_resources.get(); }
    /// The resource named `key` (a property of the dictionary); invalid when there is none.
    QVariant Resource(const QString &key) const;

    /// Raised by the launch step once the main page is shown: runs OnStart, and from then on
    /// OnSleep when the application stops being active and OnResume when it is active again.
    void Start();

protected:
    /// Loads `layout` in the toolkit's engine as the resource dictionary (Runtime exception
    /// when it does not load).
    void LoadResources(const QUrl &layout);

    virtual void OnStart() {}
    virtual void OnSleep() {}
    virtual void OnResume() {}

private Q_SLOTS:
    void OnApplicationStateChanged(Qt::ApplicationState state);

private:
    std::unique_ptr<QObject> m_resources;
    std::unique_ptr<Mvvm::NavigationPage> m_mainPage;
    bool m_started = false;
    bool m_sleeping = false;
};

} // namespace IOS
