// SPDX-License-Identifier: MIT
// The rules on the keyboard focus: where Tab goes, where a shown page puts it, and that it
// shows.
#include "tests/app/pagerules.h"

#include "tests/app/pagescan.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace PageRules {

using namespace Scan;

namespace {
// The row of an item view that holds `item`, when the view highlights another one: Enter
// would then open a row other than the one that shows it.
const QQuickItem *OtherHighlightedRow(const QQuickItem *item)
{
    for (const QQuickItem *ancestor = item; ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->inherits("QQuickItemView")) {
            const auto *current = ancestor->property("currentItem").value<QQuickItem *>();
            return current && !IsWithin(item, current) ? current : nullptr;
        }
    }
    return nullptr;
}
} // namespace

QStringList CheckTabOrder(QQuickWindow &window, QQuickItem &root)
{
    const QList<QQuickItem *> stops = TabStops(root);
    if (stops.isEmpty())
        return {QStringLiteral("nothing under the page takes the focus from Tab")};

    QStringList faults;
    stops.first()->forceActiveFocus(Qt::TabFocusReason);
    for (qsizetype step = 1; step <= stops.size(); ++step) {
        QTest::keyClick(&window, Qt::Key_Tab);
        const QQuickItem *expected = stops[step % stops.size()];
        const QQuickItem *reached = window.activeFocusItem();
        if (!IsWithin(reached, expected)) {
            faults.append(QStringLiteral("Tab %1 reached %2, not %3")
                              .arg(step)
                              .arg(reached ? Describe(reached) : QStringLiteral("nothing"), Describe(expected)));
            break;
        }
        if (!WhollyShown(expected)) {
            faults.append(QStringLiteral("Tab %1 reached %2 out of view").arg(step).arg(Describe(expected)));
            break;
        }
        if (const QQuickItem *highlighted = OtherHighlightedRow(reached)) {
            faults.append(QStringLiteral("Tab %1 reached %2 while %3 is highlighted")
                              .arg(step)
                              .arg(Describe(reached), Describe(highlighted)));
            break;
        }
    }
    return faults;
}

QStringList CheckFocusIndicators(QQuickWindow &window, QQuickItem &root)
{
    // Holds the focus while a control is grabbed without it: an item that draws nothing and
    // is no control (the focus handed back to a list would show on the list).
    QQuickItem elsewhere(window.contentItem());
    QStringList faults;
    for (QQuickItem *stop : TabStops(root)) {
        // Focused first, so that a list has scrolled its row into view for both grabs.
        stop->forceActiveFocus(Qt::TabFocusReason);
        elsewhere.forceActiveFocus();
        const QImage without = window.grabWindow();
        stop->forceActiveFocus(Qt::TabFocusReason);
        const QImage with = window.grabWindow();

        const QStringList sides = UnmarkedSides(with, SceneRect(stop), 2, [&without](QPoint at) { return QColor(without.pixel(at)); });
        if (!sides.isEmpty())
            faults.append(QStringLiteral("%1 shows no focus at its %2").arg(Describe(stop), sides.join(QStringLiteral(", "))));
    }
    return faults;
}

QStringList CheckFocusOnShow(QQuickWindow &window, QQuickItem &page)
{
    const QList<QQuickItem *> stops = TabStops(page);
    const QQuickItem *focused = window.activeFocusItem();
    if (stops.isEmpty() || (focused && IsWithin(focused, stops.first())))
        return {};
    return {QStringLiteral("shown with the focus on %1, not on %2")
                .arg(focused ? Describe(focused) : QStringLiteral("nothing"), Describe(stops.first()))};
}

} // namespace PageRules
