// SPDX-License-Identifier: MIT
#include "platform/mvvm/animations.h"

#include <QCoro/QCoroSignal>
#include <QPropertyAnimation>
#include <QVariantAnimation>
#include <QQuickItem>

namespace Mvvm::Animations {

namespace {
QCoro::Task<> Run(QAbstractAnimation *animation)
{
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    co_await qCoro(animation, &QAbstractAnimation::finished);
}

QCoro::Task<> Animate(QQuickItem *item, const QByteArray &property, qreal to, int milliseconds, QEasingCurve easing)
{
    // A child of the item: it ends with the item.
    auto *animation = new QPropertyAnimation(item, property, item);
    animation->setEndValue(to);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(easing);
    return Run(animation);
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
    auto *wait = new QVariantAnimation();
    wait->setStartValue(0);
    wait->setEndValue(1);
    wait->setDuration(milliseconds);
    return Run(wait);
}

} // namespace Mvvm::Animations
