// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace Runtime {

/// The stack trace to log for a caught failure: the trace a Runtime::Exception captured where
/// it was raised; for a failure from outside that family, the trace of this call, the nearest
/// there is.
QString StackTraceOf(std::exception_ptr failure);

/// The full text form of a caught failure (kind, message, stack trace), as Exception::ToString
/// gives it; failures from outside the family are described as a general Runtime::Exception.
QString FullDescriptionOf(std::exception_ptr failure);

} // namespace Runtime
