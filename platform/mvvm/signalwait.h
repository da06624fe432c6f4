// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <coroutine>
#include <memory>
#include <utility>

namespace Mvvm {

/// What `co_await Mvvm::WaitForSignal(sender, &Sender::signal, owner)` waits on: the next emission
/// of the signal, as QCoro's qCoro(sender, signal) - or the end of `sender` or `owner`, whichever
/// comes first. QCoro forgets a waiting coroutine when its sender goes: that frame, the frames
/// of every coroutine awaiting it and all they hold are then lost (leaks at exit). Here the
/// destruction of what the wait belongs to (the page stack, the animated item) ends it at once,
/// inside that destruction, so the coroutine checks its guards (QPointer) before it touches
/// anything. The signal resumes it from the event loop, never inside the emission, so it may
/// delete the sender; a signal emitted again before that resumes nothing more.
template <class Sender, class Signal>
class SignalWait
{
public:
    SignalWait(Sender *sender, Signal signal, QObject *owner)
        : m_sender(sender), m_signal(signal), m_owner(owner)
    {
    }

    bool await_ready() const noexcept { return !m_sender || !m_owner; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        auto state = std::make_shared<State>();
        state->waiting = waiting;
        const auto resume = [state] { state->Resume(); };
        state->connections = {QObject::connect(m_sender, m_signal, m_sender, resume, Qt::QueuedConnection),
                              QObject::connect(m_sender, &QObject::destroyed, resume),
                              QObject::connect(m_owner, &QObject::destroyed, resume)};
    }

    void await_resume() const noexcept {}

private:
    struct State
    {
        std::coroutine_handle<> waiting;
        std::array<QMetaObject::Connection, 3> connections;

        void Resume()
        {
            for (const QMetaObject::Connection &connection : connections)
                QObject::disconnect(connection);
            if (const std::coroutine_handle<> resumed = std::exchange(waiting, {}))
                resumed.resume();
        }
    };

    QPointer<Sender> m_sender;
    Signal m_signal;
    QPointer<QObject> m_owner;
};

template <class Sender, class Signal>
SignalWait<Sender, Signal> WaitForSignal(Sender *sender, Signal signal, QObject *owner)
{
    return SignalWait<Sender, Signal>(sender, signal, owner);
}

} // namespace Mvvm
