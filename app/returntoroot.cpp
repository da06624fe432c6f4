// SPDX-License-Identifier: MIT
#include "app/returntoroot.h"

#include "platform/runtime/failuretext.h"
#include "webapi/webapilog.h"

#include <QCoro/QCoroTask>

namespace QoAppMobile::iOS {

namespace {
QCoro::Task<> ReturnToRootAsync(std::shared_ptr<Mvvm::INavigation> navigation, QString logName)
{
    try {
        co_await navigation->PopToRootAsync(true);
    } catch (...) {
        TornelAppsDoctorWebApi::WebApiLog::LogError(logName, Runtime::StackTraceOf(std::current_exception()));
    }
}
} // namespace

void ReturnToRoot(std::shared_ptr<Mvvm::INavigation> navigation, const QString &logName)
{
    ReturnToRootAsync(std::move(navigation), logName);
}

} // namespace QoAppMobile::iOS
