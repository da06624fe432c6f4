// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace Runtime {

/// A periodic timer whose callback runs on threads of the global QThreadPool: the first tick
/// `dueTime` after construction, then one every `period`. A thread of the timer's own only
/// keeps the time; a callback that runs longer than the period may overlap the next one.
/// The callback must not throw (nothing could catch it on a pool thread).
class PoolTimer
{
public:
    using Callback = std::function<void()>;

    /// Starts the timer; `period` must be positive.
    PoolTimer(Callback callback, std::chrono::milliseconds dueTime, std::chrono::milliseconds period);
    /// Disposes the timer.
    ~PoolTimer();

    PoolTimer(const PoolTimer &) = delete;
    PoolTimer &operator=(const PoolTimer &) = delete;

    /// Stops the ticks: when it returns, no callback runs and none will start, so what the
    /// callback uses may go. Safe to call twice; never from the timer's own callback.
    void Dispose();

private:
    struct State;

    std::shared_ptr<State> m_state;
    std::jthread m_clock;
};

} // namespace Runtime
