// SPDX-License-Identifier: MIT
#include "tests/app/pagerules.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace PageRules {

namespace {
QString Describe(const QQuickItem *item)
{
    QString text = item->property("text").toString();
    if (text.size() > 30)
        text = text.left(30) + QStringLiteral("...");
    return QStringLiteral("%1 '%2' \"%3\"").arg(QLatin1String(item->metaObject()->className()), item->objectName(), text);
}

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

QList<QQuickItem *> Shown(QQuickItem &root, const std::function<bool(const QQuickItem *)> &wanted)
{
    QList<QQuickItem *> items;
    VisitShown(&root, [&](QQuickItem *item) {
        if (wanted(item))
            items.append(item);
    });
    return items;
}

bool IsEditable(const QQuickItem *item)
{
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) && !item->property("readOnly").toBool();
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

QRectF SceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

qreal EffectiveOpacity(const QQuickItem *item)
{
    qreal opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

double Luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The colour most pixels of `rect` have: what lies behind a text once the text is hidden.
QColor DominantColor(const QImage &image, const QRectF &rect)
{
    const QRect pixels = QRectF(rect.topLeft() * image.devicePixelRatio(), rect.size() * image.devicePixelRatio())
                             .toAlignedRect()
                             .intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}

QColor Over(const QColor &color, qreal alpha, const QColor &background)
{
    return QColor::fromRgbF(float(alpha * color.redF() + (1 - alpha) * background.redF()),
                            float(alpha * color.greenF() + (1 - alpha) * background.greenF()),
                            float(alpha * color.blueF() + (1 - alpha) * background.blueF()));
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

bool IsWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}
} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QStringList CheckTouchTargets(QQuickItem &root)
{
    QStringList faults;
    for (const QQuickItem *item : Shown(root, IsControl)) {
        if (item->height() < MinimumTargetSize || item->width() < MinimumTargetSize)
            faults.append(QStringLiteral("%1 is %2 x %3 px").arg(Describe(item)).arg(item->width()).arg(item->height()));
    }
    return faults;
}

QStringList CheckTextSizes(QQuickItem &root)
{
    QStringList faults;
    for (const QQuickItem *item : Shown(root, IsText)) {
        const int pixels = QFontInfo(item->property("font").value<QFont>()).pixelSize();
        if (pixels < MinimumTextPixels)
            faults.append(QStringLiteral("%1 has %2 px text").arg(Describe(item)).arg(pixels));
    }
    return faults;
}

QStringList CheckContrast(QQuickWindow &window, QQuickItem &root)
{
    const QList<QQuickItem *> texts = Shown(root, IsText);
    QList<qreal> opacities;
    for (QQuickItem *text : texts) {
        opacities.append(text->opacity());
        text->setOpacity(0);
    }
    const QImage background = window.grabWindow();
    for (qsizetype i = 0; i < texts.size(); ++i)
        texts[i]->setOpacity(opacities[i]);

    QStringList faults;
    for (const QQuickItem *text : texts) {
        const QColor behind = DominantColor(background, SceneRect(text));
        const QColor color = text->property("color").value<QColor>();
        const QColor seen = Over(color, color.alphaF() * EffectiveOpacity(text), behind);
        const double ratio = ContrastRatio(seen, behind);
        if (!behind.isValid() || ratio < MinimumContrast)
            faults.append(QStringLiteral("%1: %2 on %3 is %4:1")
                              .arg(Describe(text), seen.name(), behind.name())
                              .arg(ratio, 0, 'f', 2));
    }
    return faults;
}

QStringList CheckTabOrder(QQuickWindow &window, QQuickItem &root)
{
    QList<QQuickItem *> stops = Shown(root, [](const QQuickItem *item) { return item->activeFocusOnTab() && item->isEnabled(); });
    // A list that takes Tab hands the focus on to its current row: where its rows take Tab
    // themselves, they are the stops and the list is none of its own.
    const QList<QQuickItem *> all = stops;
    stops.removeIf([&all](const QQuickItem *stop) {
        return std::any_of(all.cbegin(), all.cend(),
                           [stop](const QQuickItem *other) { return other != stop && IsWithin(other, stop); });
    });
    std::stable_sort(stops.begin(), stops.end(), ReadsBefore);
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
    }
    return faults;
}

QStringList Check(QQuickWindow &window, QQuickItem &root)
{
    return CheckTouchTargets(root) + CheckTextSizes(root) + CheckContrast(window, root) + CheckTabOrder(window, root);
}

} // namespace PageRules
