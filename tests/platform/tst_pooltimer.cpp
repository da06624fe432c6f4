// SPDX-License-Identifier: MIT
#include "platform/runtime/pooltimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;

// Checks that the timer runs its callback on pool threads, once at the given due time and then
// each period, and that Dispose stops it.
class TestPoolTimer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The callback runs on pool threads, so each tick's elapsed milliseconds and thread are
    // recorded under the mutex. A 0 ms due time and a 200 ms period mean ticks near 0, 200 and 400
    // ms.
    void ticksOnPoolThreadsAtOnceThenEachPeriod()
    {
        std::mutex mutex;
        std::vector<qint64> ticksMs;
        std::vector<QThread *> threads;
        QElapsedTimer clock;
        clock.start();
        Runtime::PoolTimer timer(
            [&] {
                std::lock_guard lock(mutex);
                ticksMs.push_back(clock.elapsed());
                threads.push_back(QThread::currentThread());
            },
            0ms, 200ms);

        // The lambda is called at once to give QTRY a condition that is read under the lock. The
        // test waits up to 3000 ms for three ticks.
        QTRY_VERIFY_WITH_TIMEOUT([&] { std::lock_guard lock(mutex); return ticksMs.size() >= 3; }(), 3000);
        // The timer is disposed before the checks, so the ticks vector stops growing.
        timer.Dispose();

        std::lock_guard lock(mutex);
        QVERIFY2(ticksMs[0] < 150, qPrintable(QString::number(ticksMs[0])));
        // Each later tick a period after the first (the pool may start one late, never early).
        QVERIFY(ticksMs[1] >= 190 && ticksMs[2] >= 390);
        for (QThread *thread : threads)
            QVERIFY(thread != QThread::currentThread());
    }

    // The callback sleeps for 300 ms, longer than the 50 ms period. Dispose is called while a tick
    // is running, and must return only after that tick ends.
    void disposeWaitsForARunningTickAndStopsTheNext()
    {
        std::atomic<int> started = 0;
        std::atomic<bool> running = false;
        auto timer = std::make_unique<Runtime::PoolTimer>(
            [&] {
                running = true;
                ++started;
                QThread::msleep(300);
                running = false;
            },
            0ms, 50ms);
        QTRY_VERIFY(running);

        timer->Dispose();

        // Running is false right after Dispose, so Dispose waited for the tick. The count staying
        // the same over a 200 ms wait shows no later tick started.
        QVERIFY(!running);
        const int startedAtDispose = started;
        QTest::qWait(200);
        QCOMPARE(started.load(), startedAtDispose);
        timer->Dispose(); // a second time does nothing
    }
};

QTEST_GUILESS_MAIN(TestPoolTimer)
#include "tst_pooltimer.moc"
