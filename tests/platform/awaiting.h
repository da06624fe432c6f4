// SPDX-License-Identifier: MIT
#pragma once

#include <QCoro/QCoroTask>

#include <exception>

namespace Testing {

namespace Detail {
struct Outcome
{
    std::exception_ptr failure;
};

inline QCoro::Task<Outcome> Capture(QCoro::Task<> task)
{
    try {
        co_await task;
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}
} // namespace Detail

/// Runs the loop until `task` ends and rethrows its failure. QCoro 0.8's own waitFor never
/// returns when the awaited task fails.
inline void Await(QCoro::Task<> task)
{
    if (const std::exception_ptr failure = QCoro::waitFor(Detail::Capture(std::move(task))).failure)
        std::rethrow_exception(failure);
}

} // namespace Testing
