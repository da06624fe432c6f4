// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <functional>

class QQuickItem;

/// What the page rules measure on: the items of a page a person can see, which of them are
/// texts and controls, where they are on screen and where Tab stops.
namespace PageRules::Scan {

/// The item's class, name and text, for a fault's line.
QString Describe(const QQuickItem *item);
/// Every item under `root` that a person can see and `wanted` accepts, parents before children.
QList<QQuickItem *> Shown(QQuickItem &root, const std::function<bool(const QQuickItem *)> &wanted);
bool IsText(const QQuickItem *item);
/// Buttons, fields, pickers, Tab stops and whatever takes a tap.
bool IsControl(const QQuickItem *item);
bool IsWithin(const QQuickItem *item, const QQuickItem *ancestor);
QRectF SceneRect(const QQuickItem *item);
/// The part of `item` a person can see: its scene rectangle cut by every clipping ancestor
/// (a list's rows beyond its edge are made, but not shown).
QRectF VisibleRect(const QQuickItem *item);
/// Where the glyphs of the text `text` are drawn (scene coordinates): for a field, the
/// part within its padding.
QRectF GlyphRect(const QQuickItem *text);
/// Whether the whole of `item` shows: inside its window and cut by no clipping ancestor.
bool WhollyShown(const QQuickItem *item);
/// The items under `root` that Tab stops at, in reading order (top to bottom, left to right
/// in a row). A list that takes Tab hands the focus on to its current row: where its rows
/// take Tab themselves, they are the stops and the list is none of its own.
QList<QQuickItem *> TabStops(QQuickItem &root);
/// The sides of `rect` (scene coordinates) that no line marks: walking in from the middle of
/// a side, `outside` px out, at least 2 px in a row within the first few must stand 3:1 or
/// more against `reference` at the same pixel.
QStringList UnmarkedSides(const QImage &image, const QRectF &rect, int outside,
                          const std::function<QColor(QPoint)> &reference);

} // namespace PageRules::Scan
