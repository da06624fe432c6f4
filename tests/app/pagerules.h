// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <utility>

class QQuickItem;
class QQuickWindow;

/// The rules every page of the app keeps for doctors in a hurry, measured on the items of a
/// page shown in a window: touch targets at least 48 px high and wide, text at least 14 px,
/// every text at least 4.5:1 against what is drawn behind it (WCAG AA), every control and text
/// brought wholly into view by scrolling and by Tab, whatever the window's size, Tab visiting
/// every control in reading order, the focus visible wherever it is, disabled controls that
/// look it, and what is drawn over a page (a picker's popup, toasts) keeping the same rules.
/// Each check answers one line per fault, naming the item.
namespace PageRules {

inline constexpr qreal MinimumTargetSize = 48;
inline constexpr int MinimumTextPixels = 14;
inline constexpr double MinimumContrast = 4.5;
/// What marks a control or an outline: a line this many pixels thick, standing this much
/// against what it is compared with (WCAG 2.4.11, 1.4.11).
inline constexpr int MinimumLineWidth = 2;
inline constexpr double MinimumLineContrast = 3.0;
/// A disabled button told apart at a glance from the same button enabled: at least half of it
/// changes by this much.
inline constexpr double MinimumStateContrast = 1.3;

/// The WCAG contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor &a, const QColor &b);

/// Controls (buttons, fields, pickers, tappable rows) under `root` smaller than 48 x 48.
QStringList CheckTouchTargets(QQuickItem &root);
/// Texts under `root` smaller than 14 px.
QStringList CheckTextSizes(QQuickItem &root);
/// Texts under `root` whose colour, at its effective opacity, falls below 4.5:1 against the
/// background the window draws behind it (grabbed with the texts hidden).
QStringList CheckContrast(QQuickWindow &window, QQuickItem &root);
/// Controls and texts under `root` that scrolling (every scrolling area that holds them, as a
/// finger would) does not bring wholly into the window and out from under whatever clips
/// them, and texts cut short (elided).
QStringList CheckReachable(QQuickWindow &window, QQuickItem &root);
/// Presses Tab from the first control under `root` and lists where the focus does not follow
/// the enabled controls in reading order (top to bottom, left to right in a row), round to
/// the first again, where the control Tab reached is not wholly in view, and where a list's
/// row takes the focus while another row is highlighted.
QStringList CheckTabOrder(QQuickWindow &window, QQuickItem &root);
/// Controls under `root` whose focus cannot be seen: each is grabbed without the focus and
/// with it (from Tab), and at the middle of each side a line at least 2 px thick along the
/// control's edge must have changed by 3:1 or more.
QStringList CheckFocusIndicators(QQuickWindow &window, QQuickItem &root);
/// Disabled controls under `root` that draw anything in more colour than their caption (a
/// picture in full colour makes a control look ready to use; texts count by their colours,
/// all else by its pixels), and disabled buttons that look too much like themselves enabled
/// (see MinimumStateContrast).
QStringList CheckDisabledControls(QQuickWindow &window, QQuickItem &root);
/// Opens the popup of each picker under `root` with an entry highlighted and measures its
/// entries for touch targets, text sizes and contrast.
QStringList CheckOpenPickers(QQuickWindow &window, QQuickItem &root);

/// All the checks above.
QStringList Check(QQuickWindow &window, QQuickItem &root);

/// Where the focus is once `page` has been shown: it must be on the page's first control in
/// reading order, so that Enter runs what a person reads first.
QStringList CheckFocusOnShow(QQuickWindow &window, QQuickItem &page);
/// Where each control under `root` is on screen, to compare after a change (CheckUnmoved).
using Places = QList<std::pair<QPointer<QQuickItem>, QRectF>>;
Places ControlPlaces(QQuickItem &root);
/// Controls that are no longer where `before` found them: a control must not move under the
/// finger.
QStringList CheckUnmoved(const Places &before);
/// Controls under `root` that one of `overlays` (toasts, say) covers, wholly or in part.
QStringList CheckUncovered(QQuickItem &root, const QList<QQuickItem *> &overlays);
/// Toasts shown at one end of `area` (scene coordinates) that cover a control under `page`
/// where, as far from the other end, they would cover none: they take the place that leaves
/// the page's controls free where the page has one.
QStringList CheckToastsPlaced(QQuickItem &page, const QList<QQuickItem *> &toasts, const QRectF &area);
/// Whether `item` stands out from a neighbour drawn in `colour`: at the middle of each side
/// a line at least 2 px thick along its edge is 3:1 or more against that colour.
QStringList CheckStandsOut(QQuickWindow &window, QQuickItem &item, const QColor &colour);

} // namespace PageRules
