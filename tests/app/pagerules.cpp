// SPDX-License-Identifier: MIT
#include "tests/app/pagerules.h"

#include "tests/app/pagescan.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace PageRules {

using namespace Scan;

namespace {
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

// How far a colour is from grey, from 0 to 1.
double Chroma(const QColor &color)
{
    const float red = color.redF();
    const float green = color.greenF();
    const float blue = color.blueF();
    return std::max({red, green, blue}) - std::min({red, green, blue});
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

QStringList CheckDisabledControls(QQuickWindow &window, QQuickItem &root)
{
    QList<QQuickItem *> disabled = Shown(root, [](const QQuickItem *item) { return IsControl(item) && !item->isEnabled(); });
    const QList<QQuickItem *> all = disabled;
    disabled.removeIf([&all](const QQuickItem *control) {
        return std::any_of(all.cbegin(), all.cend(),
                           [control](const QQuickItem *other) { return other != control && IsWithin(control, other); });
    });
    const QImage image = window.grabWindow();
    QStringList faults;
    for (QQuickItem *control : disabled) {
        const QList<QQuickItem *> captions = Shown(*control, IsText);
        if (captions.isEmpty())
            continue;
        const QColor caption = captions.first()->property("color").value<QColor>();
        const qreal ratio = image.devicePixelRatio();
        const QRectF seen = VisibleRect(control);
        const QRect pixels = QRectF(seen.topLeft() * ratio, seen.size() * ratio).toAlignedRect().intersected(image.rect());
        double most = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                most = std::max(most, Chroma(QColor(image.pixel(x, y))));
        }
        // Edges smoothed between the caption's colour and the background may come out a shade
        // more colourful than either.
        if (most > Chroma(caption) + 0.08)
            faults.append(QStringLiteral("%1 is disabled, yet draws colour (%2) its caption %3 does not have")
                              .arg(Describe(control))
                              .arg(most, 0, 'f', 2)
                              .arg(caption.name()));
    }
    return faults;
}

QStringList CheckOpenPickers(QQuickWindow &window, QQuickItem &root)
{
    QStringList faults;
    for (QQuickItem *box : Shown(root, [](const QQuickItem *item) { return item->inherits("QQuickComboBox") && item->isEnabled(); })) {
        auto *popup = box->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        if (!QTest::qWaitFor([popup] { return popup->property("opened").toBool(); })) {
            faults.append(QStringLiteral("%1 does not open").arg(Describe(box)));
            continue;
        }
        // One entry highlighted, as under a finger or the arrow keys.
        if (box->property("highlightedIndex").toInt() < 0 && box->property("count").toInt() > 0)
            QTest::keyClick(&window, Qt::Key_Down);
        auto *entries = popup->property("contentItem").value<QQuickItem *>();
        const QStringList found = CheckTouchTargets(*entries) + CheckTextSizes(*entries) + CheckContrast(window, *entries);
        for (const QString &fault : found)
            faults.append(QStringLiteral("%1 open: %2").arg(Describe(box), fault));
        QMetaObject::invokeMethod(popup, "close");
        QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); });
    }
    return faults;
}

QStringList Check(QQuickWindow &window, QQuickItem &root)
{
    // One after the other: the focus checks move the focus, which a list remembers.
    QStringList faults = CheckTouchTargets(root);
    faults += CheckTextSizes(root);
    faults += CheckContrast(window, root);
    faults += CheckTabOrder(window, root);
    faults += CheckFocusIndicators(window, root);
    faults += CheckDisabledControls(window, root);
    faults += CheckOpenPickers(window, root);
    return faults;
}

QStringList CheckUncovered(QQuickItem &root, const QList<QQuickItem *> &overlays)
{
    QStringList faults;
    for (const QQuickItem *control : Shown(root, IsControl)) {
        const QRectF seen = VisibleRect(control);
        for (const QQuickItem *overlay : overlays) {
            if (overlay->isVisible() && seen.intersects(VisibleRect(overlay)))
                faults.append(QStringLiteral("%1 is covered by %2").arg(Describe(control), Describe(overlay)));
        }
    }
    return faults;
}

QStringList CheckStandsOut(QQuickWindow &window, QQuickItem &item, const QColor &colour)
{
    const QStringList sides = UnmarkedSides(window.grabWindow(), SceneRect(&item), 0, [colour](QPoint) { return colour; });
    if (sides.isEmpty())
        return {};
    return {QStringLiteral("%1 merges with %2 at its %3").arg(Describe(&item), colour.name(), sides.join(QStringLiteral(", ")))};
}

} // namespace PageRules
