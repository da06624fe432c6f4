// SPDX-License-Identifier: MIT
#include "webapi/servicefailure.h"

#include "platform/runtime/exceptions.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

namespace TornelAppsDoctorWebApi {

void LogServiceFailure(const std::type_info &serviceType, std::exception_ptr failure)
{
    QString stackTrace;
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::Exception &error) {
        stackTrace = error.StackTrace();
    } catch (const std::exception &error) {
        // Raised outside our failure family (the standard library): the trace of this handler
        // is the nearest one there is.
        stackTrace = Runtime::Exception(QString::fromUtf8(error.what())).StackTrace();
    } catch (...) {
        stackTrace = Runtime::Exception(QStringLiteral("Unknown failure")).StackTrace();
    }
    WebApiLog::LogError(DemangledTypeName(serviceType), stackTrace);
}

} // namespace TornelAppsDoctorWebApi
