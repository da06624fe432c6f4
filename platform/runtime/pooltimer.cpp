// SPDX-License-Identifier: MIT
#include "platform/runtime/pooltimer.h"

#include "platform/runtime/exceptions.h"

#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace Runtime {

// Shared with the ticks queued on the pool, which may start after the timer is gone.
struct PoolTimer::State
{
    Callback callback;
    std::mutex mutex;
    std::condition_variable_any changed;
    // Set once by Dispose under the mutex; a tick that finds it set returns without calling back.
    bool disposed = false;
    // Callbacks in progress; Dispose waits on changed until this is zero.
    int running = 0;

    void Tick()
    {
        {
            // The check and the increment share one lock, so once Dispose has set disposed, no new
            // callback can start.
            std::lock_guard lock(mutex);
            if (disposed)
                return;
            ++running;
        }
        // Runs without the lock, so ticks may overlap and the clock thread is not held up.
        callback();
        {
            std::lock_guard lock(mutex);
            --running;
        }
        changed.notify_all();
    }
};

PoolTimer::PoolTimer(Callback callback, std::chrono::milliseconds dueTime, std::chrono::milliseconds period)
    : m_state(std::make_shared<State>())
{
    if (!callback)
        throw ArgumentNullException(QStringLiteral("callback"));
    if (period <= std::chrono::milliseconds::zero())
        throw InvalidOperationException(QStringLiteral("The period of a timer must be positive."));
    m_state->callback = std::move(callback);
    // The thread and every queued tick share the state, which keeps it alive after the PoolTimer
    // is gone.
    m_clock = std::jthread([state = m_state, dueTime, period](std::stop_token stop) {
        auto due = std::chrono::steady_clock::now() + dueTime;
        std::unique_lock lock(state->mutex);
        for (;;) {
            // With a predicate that never holds, the wait ends only at the due time or on
            // request_stop.
            state->changed.wait_until(lock, stop, due, [] { return false; });
            if (stop.stop_requested())
                return;
            QThreadPool::globalInstance()->start([state] { state->Tick(); });
            // A clock that fell behind (a suspended machine) goes on from now, without a burst.
            due = std::max(due + period, std::chrono::steady_clock::now());
        }
    });
}

PoolTimer::~PoolTimer()
{
    Dispose();
}

void PoolTimer::Dispose()
{
    // After the first call the thread is joined and no longer joinable, so a second call returns
    // at once.
    if (!m_clock.joinable())
        return;
    // The clock stops first so no tick is queued after this; ticks already queued then find
    // disposed set.
    m_clock.request_stop();
    m_clock.join();
    std::unique_lock lock(m_state->mutex);
    m_state->disposed = true;
    m_state->changed.wait(lock, [this] { return m_state->running == 0; });
}

} // namespace Runtime
