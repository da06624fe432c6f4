// SPDX-License-Identifier: MIT
#include "tests/app/pagescan.h"

#include "tests/app/pagerules.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace PageRules::Scan {

namespace {
// Every item under `item` that a person can see, parents before children. An item without a
// size of its own may still show its children.
void VisitShown(QQuickItem *item, const std::function<void(QQuickItem *)> &visit)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->width() > 0 && item->height() > 0)
        visit(item);
    for (QQuickItem *child : item->childItems())
        VisitShown(child, visit);
}

bool IsEditable(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
}

// Reading order: rows from top to bottom (items whose middles lie within half the smaller
// height of each other share a row), left to right within a row.
bool ReadsBefore(const QQuickItem *a, const QQuickItem *b)
{
    const QRectF first = SceneRect(a);
    const QRectF second = SceneRect(b);
    if (std::abs(first.center().y() - second.center().y()) < std::min(first.height(), second.height()) / 2)
        return first.left() < second.left();
    return first.center().y() < second.center().y();
}
} // namespace

QString Describe(const QQuickItem *item)
{
    QString text = item->property("text").toString();
    if (text.size() > 30)
        text = text.left(30) + QStringLiteral("...");
    return QStringLiteral("%1 '%2' \"%3\"").arg(QLatin1String(item->metaObject()->className()), item->objectName(), text);
}

QList<QQuickItem *> Shown(QQuickItem &root, const std::function<bool(const QQuickItem *)> &wanted)
{
    QList<QQuickItem *> items;
    VisitShown(&root, [&](QQuickItem *item) {
        if (wanted(item))
            items.append(item);
    });
    return items;
}

bool IsText(const QQuickItem *item)
{
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return true;
    return item->inherits("QQuickText") && !item->property("text").toString().isEmpty();
}

bool IsControl(const QQuickItem *item)
{
    if (item->activeFocusOnTab() || IsEditable(item) || item->inherits("QQuickAbstractButton")
        || item->inherits("QQuickComboBox") || item->inherits("QQuickMouseArea"))
        return true;
    const QObjectList children = item->children();
    return std::any_of(children.begin(), children.end(), [](const QObject *child) { return child->inherits("QQuickTapHandler"); });
}

bool IsWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

QRectF SceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QRectF VisibleRect(const QQuickItem *item)
{
    QRectF rect = SceneRect(item);
    for (const QQuickItem *ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->clip())
            rect = rect.intersected(SceneRect(ancestor));
    }
    return rect;
}

QRectF GlyphRect(const QQuickItem *text)
{
    if (!text->inherits("QQuickTextInput"))
        return text->mapRectToScene(text->boundingRect());
    // A field's bounding rectangle is the whole field, background and all: its text lies
    // within its padding.
    const auto padding = [text](const char *side) { return text->property(side).toReal(); };
    return SceneRect(text).adjusted(padding("leftPadding"), padding("topPadding"), -padding("rightPadding"),
                                    -padding("bottomPadding"));
}

bool WhollyShown(const QQuickItem *item)
{
    const QRectF whole = SceneRect(item);
    QRectF seen = VisibleRect(item);
    if (item->window())
        seen = seen.intersected(QRectF(QPointF(), QSizeF(item->window()->size())));
    // A part of a pixel is rounding.
    return seen.width() >= whole.width() - 1 && seen.height() >= whole.height() - 1;
}

QList<QQuickItem *> TabStops(QQuickItem &root)
{
    QList<QQuickItem *> stops = Shown(root, [](const QQuickItem *item) { return item->activeFocusOnTab() && item->isEnabled(); });
    const QList<QQuickItem *> all = stops;
    stops.removeIf([&all](const QQuickItem *stop) {
        return std::any_of(all.cbegin(), all.cend(),
                           [stop](const QQuickItem *other) { return other != stop && IsWithin(other, stop); });
    });
    std::stable_sort(stops.begin(), stops.end(), ReadsBefore);
    return stops;
}

QStringList UnmarkedSides(const QImage &image, const QRectF &rect, int outsidePixels,
                          const std::function<QColor(QPoint)> &reference)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
    const int outside = qRound(outsidePixels * ratio);
    const int inside = qRound(8 * ratio);
    const int needed = qRound(MinimumLineWidth * ratio);
    const QPoint middle = pixels.center();
    const struct
    {
        const char *name;
        QPoint start;
        QPoint step;
    } sides[] = {
        {"top", {middle.x(), pixels.top() - outside}, {0, 1}},
        {"bottom", {middle.x(), pixels.bottom() + outside}, {0, -1}},
        {"left", {pixels.left() - outside, middle.y()}, {1, 0}},
        {"right", {pixels.right() + outside, middle.y()}, {-1, 0}},
    };
    QStringList unmarked;
    for (const auto &side : sides) {
        int run = 0;
        int longest = 0;
        QPoint at = side.start;
        for (int step = 0; step < outside + inside; ++step, at += side.step) {
            const bool marked = image.rect().contains(at)
                && ContrastRatio(QColor(image.pixel(at)), reference(at)) >= MinimumLineContrast;
            run = marked ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest < needed)
            unmarked.append(QLatin1String(side.name));
    }
    return unmarked;
}

} // namespace PageRules::Scan
