// SPDX-License-Identifier: MIT
#include "core/failuretext.h"

#include "platform/runtime/exceptions.h"

namespace QoAppMobile::Core {

QString StackTraceOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::Exception &error) {
        return error.StackTrace();
    } catch (const std::exception &error) {
        return Runtime::Exception(QString::fromUtf8(error.what())).StackTrace();
    } catch (...) {
        return Runtime::Exception(QStringLiteral("Unknown failure")).StackTrace();
    }
}

} // namespace QoAppMobile::Core
