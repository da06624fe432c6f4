// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QStringList>

class QQuickItem;
class QQuickWindow;

/// The rules every page of the app keeps for doctors in a hurry, measured on the items of a
/// page shown in a window: touch targets at least 48 px high and wide, text at least 14 px,
/// every text at least 4.5:1 against what is drawn behind it (WCAG AA), and Tab visiting every
/// control in reading order. Each check answers one line per fault, naming the item.
namespace PageRules {

inline constexpr qreal MinimumTargetSize = 48;
inline constexpr int MinimumTextPixels = 14;
inline constexpr double MinimumContrast = 4.5;

/// The WCAG contrast ratio of two opaque colours, from 1 to 21.
double ContrastRatio(const QColor &a, const QColor &b);

/// Controls (buttons, fields, pickers, tappable rows) under `root` smaller than 48 x 48.
QStringList CheckTouchTargets(QQuickItem &root);
/// Texts under `root` smaller than 14 px.
QStringList CheckTextSizes(QQuickItem &root);
/// Texts under `root` whose colour, at its effective opacity, falls below 4.5:1 against the
/// background the window draws behind it (grabbed with the texts hidden).
QStringList CheckContrast(QQuickWindow &window, QQuickItem &root);
/// Presses Tab from the first control under `root` and lists where the focus does not follow
/// the enabled controls in reading order (top to bottom, left to right in a row), round to
/// the first again.
QStringList CheckTabOrder(QQuickWindow &window, QQuickItem &root);

/// All four checks.
QStringList Check(QQuickWindow &window, QQuickItem &root);

} // namespace PageRules
