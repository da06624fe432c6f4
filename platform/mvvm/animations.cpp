// SPDX-License-Identifier: MIT
#include "platform/mvvm/animations.h"

#include <QCoro/QCoroSignal>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QVariantAnimation>

#include <memory>

namespace Mvvm::Animations {

namespace {
// The task owns the animation until it has resumed. QCoro resumes an awaited signal through a
// queued call posted to the sender, so an animation deleted when it stops (deleteLater from
// inside a tick of a running event loop) would take the resumption with it and leave the task
// waiting for good. Waiting for the stopped state also ends the task when the animation stops
// early, as a property animation does when its target is destroyed.
QCoro::Task<> RunAnimation(std::unique_ptr<QAbstractAnimation> animation)
{
    animation->start();
    while (animation->state() != QAbstractAnimation::Stopped)
        co_await qCoro(animation.get(), &QAbstractAnimation::stateChanged);
}

QCoro::Task<> Animate(QQuickItem *item, const QByteArray &property, qreal to, int milliseconds, QEasingCurve easing)
{
    auto animation = std::make_unique<QPropertyAnimation>(item, property);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(easing);
    return RunAnimation(std::move(animation));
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

QCoro::Task<> Delay(int milliseconds)
{
    // An animation of nothing rather than a QPauseAnimation: Qt times pauses on its own
    // timer when nothing else runs, off the animation clock.
    auto wait = std::make_unique<QVariantAnimation>();
    wait->setStartValue(0);
    wait->setEndValue(1);
    wait->setDuration(milliseconds);
    return RunAnimation(std::move(wait));
}

} // namespace Mvvm::Animations
