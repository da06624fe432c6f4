// SPDX-License-Identifier: MIT
#include "webapi/servicefailure.h"

#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

namespace TornelAppsDoctorWebApi {

void LogServiceFailure(const std::type_info &serviceType, std::exception_ptr failure)
{
    // The entry goes through WebApiLog::LogError, so it is dropped when logging is switched off or
    // no remote log is registered.
    WebApiLog::LogError(DemangledTypeName(serviceType), Runtime::StackTraceOf(failure));
}

} // namespace TornelAppsDoctorWebApi
