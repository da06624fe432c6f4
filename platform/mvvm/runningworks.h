// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>

namespace Mvvm {

/// The running works behind one of a view model's flags (busy, loading): the flag turns on
/// when the first starts and off when the last ends, so the end of one leaves it set while
/// another still runs. Each work holds its Work in its coroutine frame; a work that ends after
/// the view model, and this count with it, has gone touches nothing.
class RunningWorks
{
    struct State;

public:
    /// One running work's share of the flag, from Start until it is destroyed.
    class [[nodiscard]] Work
    {
    public:
        Work(const Work &) = delete;
        Work &operator=(const Work &) = delete;
        ~Work();

    private:
        friend class RunningWorks;
        explicit Work(std::weak_ptr<State> state);

        std::weak_ptr<State> m_state;
    };

    /// `turned` hears the flag turn: true as the first work starts, false as the last ends.
    explicit RunningWorks(std::function<void(bool running)> turned);
    RunningWorks(const RunningWorks &) = delete;
    RunningWorks &operator=(const RunningWorks &) = delete;

    bool Any() const;
    Work Start();

private:
    std::shared_ptr<State> m_state;
};

} // namespace Mvvm
