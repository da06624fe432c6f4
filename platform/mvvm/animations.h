// SPDX-License-Identifier: MIT
#pragma once

#include <QCoro/QCoroTask>
#include <QEasingCurve>

class QQuickItem;

namespace Mvvm::Animations {

// The toolkit's view animations. Each completes its task when it ends, or at once when its item
// goes before that. They run on Qt's animation clock, as does `Delay`, so a sequence of them
// keeps to one timeline.

/// Scales `item` to `scale` over `milliseconds`.
QCoro::Task<> ScaleTo(QQuickItem *item, qreal scale, int milliseconds, QEasingCurve easing);
/// Fades `item` to `opacity` over `milliseconds`.
QCoro::Task<> FadeTo(QQuickItem *item, qreal opacity, int milliseconds, QEasingCurve easing);
/// Completes after `milliseconds` of the animation clock, in a sequence that animates `item`.
QCoro::Task<> Delay(QQuickItem *item, int milliseconds);

} // namespace Mvvm::Animations
