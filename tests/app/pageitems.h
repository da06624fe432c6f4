// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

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

/// The control named `name` on `page`; null, with a warning naming it, when there is none.
inline QQuickItem *PageControl(QQuickItem *page, const char *name)
{
    QQuickItem *item = FindItem(page, QString::fromLatin1(name));
    if (!item)
        qWarning() << "No control" << name;
    return item;
}

/// A left click in the middle of `item`.
inline void ClickItem(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
