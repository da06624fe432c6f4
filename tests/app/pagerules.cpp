// SPDX-License-Identifier: MIT
#include "tests/app/pagerules.h"

#include "tests/app/pagescan.h"

#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPointer>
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

// Scrolling areas moved, each with its former position.
using Scrolled = QList<std::pair<QPointer<QQuickItem>, qreal>>;

// Scrolls every scrolling area that holds `item` so that as much of it shows as the areas
// allow, as a finger would.
Scrolled ScrollToShow(QQuickItem *item)
{
    Scrolled moved;
    for (QQuickItem *area = item->parentItem(); area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        const auto *content = area->property("contentItem").value<QQuickItem *>();
        const QRectF rect = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal at = area->property("contentY").toReal();
        const qreal top = area->property("originY").toReal();
        const qreal bottom = top + std::max(0.0, area->property("contentHeight").toReal() - area->height());
        qreal wanted = at;
        if (rect.top() < at)
            wanted = rect.top();
        else if (rect.bottom() > at + area->height())
            wanted = rect.bottom() - area->height();
        wanted = std::clamp(wanted, top, bottom);
        if (wanted != at) {
            moved.append({area, at});
            area->setProperty("contentY", wanted);
        }
    }
    return moved;
}

void ScrollBack(const Scrolled &moved)
{
    for (auto area = moved.crbegin(); area != moved.crend(); ++area) {
        if (area->first)
            area->first->setProperty("contentY", area->second);
    }
}

// A scrolling area's content: as large as all it holds, never meant to show at once.
bool IsScrolledContent(const QQuickItem *item)
{
    const QQuickItem *area = item->parentItem();
    return area && area->inherits("QQuickFlickable") && area->property("contentItem").value<QQuickItem *>() == item;
}

// The share of `rect` (scene coordinates) whose colour differs by `contrast` or more between
// the two images.
double ChangedShare(const QImage &first, const QImage &second, const QRectF &rect, double contrast)
{
    const qreal ratio = first.devicePixelRatio();
    const QRect pixels = QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect().intersected(first.rect());
    if (pixels.isEmpty())
        return 0;
    qsizetype changed = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            changed += ContrastRatio(QColor(first.pixel(x, y)), QColor(second.pixel(x, y))) >= contrast ? 1 : 0;
    }
    return double(changed) / (qsizetype(pixels.width()) * pixels.height());
}

// How far a colour is from grey, from 0 to 1.
double Chroma(const QColor &color)
{
    const float red = color.redF();
    const float green = color.greenF();
    const float blue = color.blueF();
    return std::max({red, green, blue}) - std::min({red, green, blue});
}

// The most colour `control` shows. Its texts count by their colours: on a real display glyphs
// are drawn with subpixel antialiasing, whose colour fringes a person sees as the text's own
// colour, so the pixels of their glyphs do not count. All else it draws counts by its pixels.
double MostChroma(const QImage &image, const QQuickItem *control, const QList<QQuickItem *> &texts)
{
    const qreal ratio = image.devicePixelRatio();
    double most = 0;
    QList<QRect> glyphs;
    for (const QQuickItem *text : texts) {
        most = std::max(most, Chroma(text->property("color").value<QColor>()));
        // A pixel around: the antialiasing filter spreads a glyph's edge that far.
        const QRectF drawn = GlyphRect(text).adjusted(-1, -1, 1, 1);
        glyphs.append(QRectF(drawn.topLeft() * ratio, drawn.size() * ratio).toAlignedRect());
    }
    const QRectF seen = VisibleRect(control);
    const QRect pixels = QRectF(seen.topLeft() * ratio, seen.size() * ratio).toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QPoint at(x, y);
            if (std::none_of(glyphs.cbegin(), glyphs.cend(), [at](const QRect &glyph) { return glyph.contains(at); }))
                most = std::max(most, Chroma(QColor(image.pixel(at))));
        }
    }
    return most;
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

QStringList CheckReachable(QQuickWindow &, QQuickItem &root)
{
    // Rows a list lets go of while it scrolls are gone by the time their turn comes.
    QList<QPointer<QQuickItem>> items;
    for (QQuickItem *item : Shown(root, [](const QQuickItem *item) {
             return (IsControl(item) || IsText(item)) && !IsScrolledContent(item);
         }))
        items.append(item);
    QStringList faults;
    for (const QPointer<QQuickItem> &item : std::as_const(items)) {
        if (!item)
            continue;
        const auto moved = ScrollToShow(item);
        if (!WhollyShown(item)) {
            const QRectF whole = SceneRect(item);
            faults.append(QStringLiteral("%1 at %2,%3 (%4 x %5 px) cannot be scrolled wholly into view")
                              .arg(Describe(item))
                              .arg(whole.x())
                              .arg(whole.y())
                              .arg(whole.width())
                              .arg(whole.height()));
        } else if (IsText(item) && item->property("truncated").toBool()) {
            faults.append(QStringLiteral("%1 is cut short").arg(Describe(item)));
        }
        ScrollBack(moved);
    }
    return faults;
}

QStringList CheckContrast(QQuickWindow &window, QQuickItem &root)
{
    // Rows a list lets go of while it scrolls are gone by the time their turn comes.
    QList<QPointer<QQuickItem>> texts;
    QList<qreal> opacities;
    for (QQuickItem *text : Shown(root, IsText)) {
        texts.append(text);
        opacities.append(text->opacity());
        text->setOpacity(0);
    }
    const QImage unscrolled = window.grabWindow();
    QList<std::pair<QColor, QRectF>> backgrounds;
    for (QQuickItem *text : std::as_const(texts)) {
        if (!text) {
            backgrounds.append({QColor(), QRectF()});
            continue;
        }
        // A text out of view is measured where scrolling brings it.
        const Scrolled moved = ScrollToShow(text);
        const QColor behind = DominantColor(moved.isEmpty() ? unscrolled : window.grabWindow(), SceneRect(text));
        ScrollBack(moved);
        backgrounds.append({behind, SceneRect(text)});
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (texts[i])
            texts[i]->setOpacity(opacities[i]);
    }

    QStringList faults;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QQuickItem *text = texts[i];
        if (!text)
            continue;
        const QColor &behind = backgrounds[i].first;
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
        const double most = MostChroma(image, control, captions);
        // Edges smoothed between the caption's colour and the background may come out a shade
        // more colourful than either.
        if (most > Chroma(caption) + 0.08)
            faults.append(QStringLiteral("%1 is disabled, yet draws colour (%2) its caption %3 does not have")
                              .arg(Describe(control))
                              .arg(most, 0, 'f', 2)
                              .arg(caption.name()));
        if (!control->inherits("QQuickButton"))
            continue;
        control->setEnabled(true);
        const QImage enabled = window.grabWindow();
        control->setEnabled(false);
        const double changed = ChangedShare(enabled, window.grabWindow(), VisibleRect(control), MinimumStateContrast);
        if (changed < 0.5)
            faults.append(QStringLiteral("%1 looks much as it does enabled: %2 % of it changes by %3:1")
                              .arg(Describe(control))
                              .arg(qRound(changed * 100))
                              .arg(MinimumStateContrast));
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
        if (!QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); }))
            faults.append(QStringLiteral("%1: its list does not close").arg(Describe(box)));
    }
    return faults;
}

QStringList Check(QQuickWindow &window, QQuickItem &root)
{
    // One after the other: the focus checks move the focus, which a list remembers.
    QStringList faults = CheckTouchTargets(root);
    faults += CheckTextSizes(root);
    faults += CheckReachable(window, root);
    faults += CheckContrast(window, root);
    faults += CheckTabOrder(window, root);
    faults += CheckFocusIndicators(window, root);
    faults += CheckDisabledControls(window, root);
    faults += CheckOpenPickers(window, root);
    return faults;
}

Places ControlPlaces(QQuickItem &root)
{
    Places places;
    for (QQuickItem *control : Shown(root, IsControl))
        places.append({control, SceneRect(control)});
    return places;
}

QStringList CheckUnmoved(const Places &before)
{
    QStringList faults;
    for (const auto &[control, place] : before) {
        if (!control) {
            faults.append(QStringLiteral("a control went away"));
            continue;
        }
        const QRectF now = SceneRect(control);
        if (std::abs(now.x() - place.x()) > 0.5 || std::abs(now.y() - place.y()) > 0.5
            || std::abs(now.width() - place.width()) > 0.5 || std::abs(now.height() - place.height()) > 0.5)
            faults.append(QStringLiteral("%1 moved from %2,%3 (%4 x %5) to %6,%7 (%8 x %9)")
                              .arg(Describe(control))
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height())
                              .arg(now.x())
                              .arg(now.y())
                              .arg(now.width())
                              .arg(now.height()));
    }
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

QStringList CheckToastsPlaced(QQuickItem &page, const QList<QQuickItem *> &toasts, const QRectF &area)
{
    QRectF shown;
    for (const QQuickItem *toast : toasts)
        shown |= VisibleRect(toast);
    const QRectF mirrored(shown.x(), area.top() + area.bottom() - shown.bottom(), shown.width(), shown.height());
    const QList<QQuickItem *> controls = Shown(page, IsControl);
    const auto covers = [&controls](const QRectF &place) {
        return std::any_of(controls.cbegin(), controls.cend(),
                           [&place](const QQuickItem *control) { return VisibleRect(control).intersects(place); });
    };
    if (shown.isEmpty() || !covers(shown) || covers(mirrored))
        return {};
    return {QStringLiteral("the toasts cover controls though at the other end they would cover none: %1")
                .arg(CheckUncovered(page, toasts).join(QStringLiteral("; ")))};
}

QStringList CheckStandsOut(QQuickWindow &window, QQuickItem &item, const QColor &colour)
{
    const QStringList sides = UnmarkedSides(window.grabWindow(), SceneRect(&item), 0, [colour](QPoint) { return colour; });
    if (sides.isEmpty())
        return {};
    return {QStringLiteral("%1 merges with %2 at its %3").arg(Describe(&item), colour.name(), sides.join(QStringLiteral(", ")))};
}

} // namespace PageRules
