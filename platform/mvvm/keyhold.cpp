// SPDX-License-Identifier: MIT
#include "platform/mvvm/keyhold.h"

#include <QKeyEvent>

namespace Mvvm {

namespace {
bool RunsCommand(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Select;
}
} // namespace

void KeyHold::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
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

bool KeyHold::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    return m_held || (key->isAutoRepeat() && RunsCommand(key->key()));
}

} // namespace Mvvm
