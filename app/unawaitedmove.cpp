// SPDX-License-Identifier: MIT
#include "app/unawaitedmove.h"

#include "platform/runtime/failuretext.h"
#include "webapi/webapilog.h"

namespace QoAppMobile::iOS {

namespace {
QCoro::Task<> RunMove(std::function<QCoro::Task<>()> move, QString logName)
{
    try {
        co_await move();
    } catch (...) {
        // catch (...) also takes exceptions not derived from std::exception, and the stack trace
        // of each is logged under logName.
        TornelAppsDoctorWebApi::WebApiLog::LogError(logName, Runtime::StackTraceOf(std::current_exception()));
    }
}
} // namespace

void StartUnawaitedMove(std::function<QCoro::Task<>()> move, QString logName)
{
    // The task from RunMove is neither kept nor awaited; the caller goes on at its first
    // suspension.
    RunMove(std::move(move), std::move(logName));
}

} // namespace QoAppMobile::iOS
