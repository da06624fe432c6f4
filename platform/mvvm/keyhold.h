// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// Keeps keys from acting where the doctor did not aim them, the keyboard's twin of the tap
/// shield of the navigation view. While `held`, no key reaches `window` (a key pressed while a
/// page moves in would act on that page, whose first control has the focus). And the
/// auto-repeat of a key that runs a command (Return, Enter, Space, Select) never reaches it:
/// a key held down runs its command once, as a touch does, instead of running the command of
/// every page it opens.
class KeyHold : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    using QObject::QObject;

    QWindow *window() const { return m_window; }
    void setWindow(QWindow *window);
    bool held() const { return m_held; }
    void setHeld(bool held);

Q_SIGNALS:
    void windowChanged();
    void heldChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWindow> m_window;
    bool m_held = false;
};

} // namespace Mvvm
