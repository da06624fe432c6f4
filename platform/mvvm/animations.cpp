// SPDX-License-Identifier: MIT
#include "platform/mvvm/animations.h"

#include "platform/mvvm/signalwait.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QVariantAnimation>

#include <memory>

namespace Mvvm::Animations {

namespace {
// The task owns the animation until it has resumed. A stopped animation resumes it from the
// event loop, so an animation deleted when it stops (deleteLater from inside a tick of a running
// event loop) would take the resumption with it and leave the task waiting for good. Waiting for
// the stopped state also ends the task when the animation stops early. The item's end ends it
// at once, also where no event loop runs any more (a page destroyed as the app closes).
QCoro::Task<> RunAnimation(std::unique_ptr<QAbstractAnimation> animation, QPointer<QQuickItem> item)
{
    animation->start();
    while (item && animation->state() != QAbstractAnimation::Stopped)
        co_await WaitForSignal(animation.get(), &QAbstractAnimation::stateChanged, item.data());
}

QCoro::Task<> Animate(QQuickItem *item, const QByteArray &property, qreal to, int milliseconds, QEasingCurve easing)
{
    auto animation = std::make_unique<QPropertyAnimation>(item, property);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(easing);
    return RunAnimation(std::move(animation), item);
}
} // namespace

QCoro::Task<> ScaleTo(QQuickItem *item, qreal scale, int milliseconds, QEasingCurve easing)
{
    return Animate(item, "scale", scale, milliseconds, easing);
}

QCoro::Task<> FadeTo(QQuickItem *item, qreal opacity, int milliseconds, QEasingCurve easing)
{
    return Animate(item, "opacity", opacity, milliseconds, easing);
}

QCoro::Task<> Delay(QQuickItem *item, int milliseconds)
{
    // An animation of nothing rather than a QPauseAnimation: Qt times pauses on its own
    // timer when nothing else runs, off the animation clock.
    auto wait = std::make_unique<QVariantAnimation>();
    wait->setStartValue(0);
    wait->setEndValue(1);
    wait->setDuration(milliseconds);
    return RunAnimation(std::move(wait), item);
}

} // namespace Mvvm::Animations
