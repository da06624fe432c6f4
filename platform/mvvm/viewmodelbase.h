// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Mvvm {

class INavigation;

/// Base of every view model: the busy flag, change notification by property name, the
/// appearing and disappearing hooks that its page calls, and the navigation handle that the
/// view factory sets when it creates the page.
class ViewModelBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View models are created by the view factory.")
    Q_PROPERTY(bool IsBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)

public:
    explicit ViewModelBase(QObject *parent = nullptr);
    ~ViewModelBase() override;

    bool IsBusy() const { return m_isBusy; }
    /// Stores the flag, then notifies.
    void SetIsBusy(bool value);

    /// The navigation of the page that shows this view model (null until a page binds it).
    std::shared_ptr<INavigation> Navigation() const { return m_navigation; }
    void SetNavigation(std::shared_ptr<INavigation> navigation);

    /// Run by the page each time it is shown, also when the user comes back to it.
    Q_INVOKABLE virtual void OnAppearing() {}
    /// Run by the page each time it is hidden: covered by another page or removed.
    Q_INVOKABLE virtual void OnDisappearing() {}
    /// Asked by the back control (also Escape and the system back) before it pops this view
    /// model's page: true keeps the page, whose view model then leaves it itself once it can.
    virtual bool OnBackButtonPressed() { return false; }

    /// Work the user asked for whose end must still reach them after the page has gone (a
    /// send on its way): while it is held, a page that leaves the stack, however it leaves,
    /// lives on off the stack with its view model until the last hold is released.
    void HoldPage() { ++m_pageHolds; }
    void ReleasePage();
    bool IsPageHeld() const { return m_pageHolds > 0; }

Q_SIGNALS:
    /// Raised by `OnPropertyChanged` after the property's own notify signal.
    void PropertyChanged(const QString &propertyName);
    void IsBusyChanged();
    /// Raised when the last hold of the page is released.
    void PageReleased();

protected:
    /// Announces a change of the property named `propertyName`: raises that Q_PROPERTY's
    /// notify signal (so QML bindings refresh), then `PropertyChanged`.
    /// A name that is none of this object's properties would refresh nothing, so it stops the
    /// program in debug builds and wherever TORNEL_STRICT_VIEWMODELS is set (every test that
    /// ctest runs); elsewhere it is logged as critical.
    void OnPropertyChanged(const char *propertyName);

private:
    bool m_isBusy = false;
    int m_pageHolds = 0;
    std::shared_ptr<INavigation> m_navigation;
};

} // namespace Mvvm
