// SPDX-License-Identifier: MIT
// The animation tasks in a running event loop on Qt's own animation timer, as in the app:
// each task ends when its animation does, and at once when its item goes away before that.
#include "platform/mvvm/animations.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

namespace {
constexpr int Duration = 200;

// Records when `task` ended, on `clock`.
QCoro::Task<> RecordEnd(QCoro::Task<> task, const QElapsedTimer *clock, qint64 *endedAt)
{
    co_await task;
    *endedAt = clock->elapsed();
}

QCoro::Task<> Start(const QString &animation, QQuickItem *item, int milliseconds)
{
    if (animation == QLatin1String("scale"))
        return Mvvm::Animations::ScaleTo(item, 0.5, milliseconds, QEasingCurve::OutCubic);
    if (animation == QLatin1String("fade"))
        return Mvvm::Animations::FadeTo(item, 0.25, milliseconds, QEasingCurve::Linear);
    return Mvvm::Animations::Delay(item, milliseconds);
}
} // namespace

class TestAnimations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taskEndsWithItsAnimation_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::addColumn<QString>("property");
        QTest::addColumn<qreal>("endValue");
        QTest::newRow("scale") << "scale" << "scale" << 0.5;
        QTest::newRow("fade") << "fade" << "opacity" << 0.25;
        QTest::newRow("delay") << "delay" << "" << 0.0;
    }

    void taskEndsWithItsAnimation()
    {
        QFETCH(QString, animation);
        QFETCH(QString, property);
        QFETCH(qreal, endValue);
        QQuickItem item;
        QElapsedTimer clock;
        clock.start();
        qint64 endedAt = -1;
        RecordEnd(Start(animation, &item, Duration), &clock, &endedAt);

        QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 2000);
        QVERIFY2(endedAt >= Duration - 5, qPrintable(QString::number(endedAt)));
        if (!property.isEmpty())
            QCOMPARE(item.property(property.toLatin1()).toReal(), endValue);
    }

    void twoInARowKeepToOneTimeline()
    {
        QQuickItem item;
        QElapsedTimer clock;
        clock.start();
        qint64 endedAt = -1;
        auto sequence = [](QQuickItem *target) -> QCoro::Task<> {
            co_await Mvvm::Animations::Delay(target, Duration);
            co_await Mvvm::Animations::ScaleTo(target, 0.5, Duration, QEasingCurve::Linear);
        };
        RecordEnd(sequence(&item), &clock, &endedAt);

        QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 3000);
        QVERIFY2(endedAt >= 2 * Duration - 5, qPrintable(QString::number(endedAt)));
        QCOMPARE(item.scale(), 0.5);
    }

    void taskEndsWhenItsItemIsDestroyed_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::newRow("scale") << "scale";
        QTest::newRow("fade") << "fade";
        QTest::newRow("delay") << "delay";
    }

    // The task ends right inside the item's destruction, without another turn of the event
    // loop: a page destroyed as the app closes leaves no animation task waiting.
    void taskEndsWhenItsItemIsDestroyed()
    {
        QFETCH(QString, animation);
        QPointer<QQuickItem> item = new QQuickItem;
        QElapsedTimer clock;
        clock.start();
        qint64 endedAt = -1;
        bool endedWithItem = false;
        const QObject test;
        RecordEnd(Start(animation, item, 10 * Duration), &clock, &endedAt);
        QTimer::singleShot(Duration / 4, &test, [item, &endedAt, &endedWithItem] {
            delete item;
            endedWithItem = endedAt >= 0;
        });

        QTRY_VERIFY_WITH_TIMEOUT(endedAt >= 0, 2000);
        QVERIFY2(endedAt < 5 * Duration, qPrintable(QString::number(endedAt)));
        QVERIFY(endedWithItem);
    }
};

QTEST_MAIN(TestAnimations)
#include "tst_animations.moc"
