// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickItem>

/// The item named `name` at or under `item`. It searches the visual tree: the items a
/// Repeater makes are not QObject children of the page.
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
