// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

/// Waits for a task like QCoro::waitFor, but passes its failure on: QCoro 0.8's waitFor loses
/// the exception of a failing task and then waits forever.
namespace AwaitTask {

namespace Detail {
template<typename T>
QCoro::Task<> Capture(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &failure)
{
    try {
        result = co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
}
} // namespace Detail

template<typename T>
T Result(QCoro::Task<T> task)
{
    std::optional<T> result;
    std::exception_ptr failure;
    QCoro::waitFor(Detail::Capture(std::move(task), result, failure));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}

} // namespace AwaitTask
