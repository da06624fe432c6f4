// SPDX-License-Identifier: MIT
#include "platform/mvvm/keyhold.h"

#include <QKeyEvent>

namespace Mvvm {

namespace {
bool ActsOncePerPress(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return true;
    default:
        return false;
    }
}
} // namespace

void KeyHold::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    m_down.clear();
    if (m_window)
        m_window->installEventFilter(this);
    Q_EMIT windowChanged();
}

void KeyHold::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
}

// The repeat of a held key is not always flagged as one. A display server may repeat a key
// as presses alone; X11 repeats it as a release and a press of the same moment, which Qt
// flags only when both are already queued, so on a busy machine a repeat arrives now and then
// as a release and a press like any other (about 660 ms into the hold, at X's first repeat).
// Hence a press counts as new only after a release of the key, and not at the very moment of
// that release.
bool KeyHold::IsRepeat(const QKeyEvent &key)
{
    const int code = key.key();
    if (key.isAutoRepeat())
        return true;
    if (key.type() == QEvent::KeyRelease) {
        m_down.remove(code);
        m_releasedAt.insert(code, key.timestamp());
        return false;
    }
    if (m_down.contains(code))
        return true;
    m_down.insert(code);
    const auto released = m_releasedAt.constFind(code);
    return released != m_releasedAt.cend() && key.timestamp() != 0 && *released == key.timestamp();
}

bool KeyHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool repeat = ActsOncePerPress(key->key()) && IsRepeat(*key);
        return m_held || repeat;
    }
    case QEvent::FocusOut:
        // A key let go while another window has the focus is never seen released here.
        m_down.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Mvvm
