// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace Mvvm {

/// Keeps keys from acting where the doctor did not aim them, the keyboard's twin of the tap
/// shield of the navigation view. While `held`, no key reaches `window` (a key pressed while a
/// page moves in would act on that page, whose first control has the focus). And a key that
/// acts (Return, Enter, Space, Select run a command; Escape and the system back key go back)
/// acts once per press, as a touch does: while it is held down, nothing of it reaches the
/// window again, however its repeats come.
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
    /// Notes the press or release of an acting key; true when it is no new press or release
    /// of the doctor's but the key's repeat.
    bool IsRepeat(const QKeyEvent &key);

    QPointer<QWindow> m_window;
    bool m_held = false;
    /// The acting keys down now, and when each was last let go (the display server's time).
    QSet<int> m_down;
    QHash<int, quint64> m_releasedAt;
};

} // namespace Mvvm
