// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickItem>
#include <QString>

/// The item named `name` in the visual tree under `item`: the items a Repeater or a control's
/// own layout makes are not QObject children of the page.
inline QQuickItem *FindItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = FindItem(child, name))
            return found;
    }
    return nullptr;
}
