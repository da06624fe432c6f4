// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace QoAppMobile::Core {

/// The stack trace to log for a caught failure: the trace a Runtime::Exception captured where
/// it was raised; for a failure from outside that family, the trace of this call.
QString StackTraceOf(std::exception_ptr failure);

} // namespace QoAppMobile::Core
