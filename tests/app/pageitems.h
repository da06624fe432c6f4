// SPDX-License-Identifier: MIT
#pragma once

#include <QDebug>
#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>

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

/// A click of `key` pressed anew, not held: the window takes a press stamped with the very
/// millisecond of the key's last release for a held key's repeat, as the display server sends it.
inline void KeyPressedAnew(QWindow *window, Qt::Key key)
{
    QTest::qWait(2);
    QTest::keyClick(window, key);
}

/// Every item named `name` below `item`, in the order the rows are laid out.
inline QList<QQuickItem *> FindAll(QQuickItem *item, const QString &name)
{
    QList<QQuickItem *> found;
    if (item->objectName() == name)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        found += FindAll(child, name);
    std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

inline QStringList Texts(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (const QQuickItem *item : items)
        texts.append(item->property("text").toString());
    return texts;
}

/// The row (the list's delegate) that holds `item`.
inline QQuickItem *RowOf(QQuickItem *item)
{
    while (item && item->objectName() != QLatin1String("row"))
        item = item->parentItem();
    return item;
}
