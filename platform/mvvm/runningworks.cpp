// SPDX-License-Identifier: MIT
#include "platform/mvvm/runningworks.h"

namespace Mvvm {

// Shared with the works, which see it expire when the view model goes.
struct RunningWorks::State
{
    int count = 0;
    std::function<void(bool)> turned;
};

RunningWorks::RunningWorks(std::function<void(bool running)> turned)
    : m_state(std::make_shared<State>(State{.turned = std::move(turned)}))
{
}

bool RunningWorks::Any() const
{
    return m_state->count > 0;
}

RunningWorks::Work RunningWorks::Start()
{
    if (m_state->count++ == 0)
        m_state->turned(true);
    return Work(m_state);
}

RunningWorks::Work::Work(std::weak_ptr<State> state)
    : m_state(std::move(state))
{
}

RunningWorks::Work::~Work()
{
    if (const std::shared_ptr<State> state = m_state.lock(); state && --state->count == 0)
        state->turned(false);
}

} // namespace Mvvm
