// SPDX-License-Identifier: MIT
#include "app/failuremessage.h"

#include "platform/runtime/exceptions.h"

namespace QoAppMobile::iOS {

QString MessageOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::Exception &error) {
        return error.Message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("");
    }
}

} // namespace QoAppMobile::iOS
