// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"

#include "platform/runtime/stacktrace.h"

namespace Runtime {

// A skip of 1 leaves this constructor's frame out of the trace; m_what keeps the UTF-8 bytes
// alive, so what() can point into them.
Exception::Exception(const QString &message)
    : m_message(message)
    , m_stackTrace(CaptureStackTrace(1))
    , m_what(message.toUtf8())
{
}

QString Exception::TypeName() const
{
    return QStringLiteral("Runtime::Exception");
}

QString Exception::ToString() const
{
    return QStringLiteral("%1: %2\n%3").arg(TypeName(), m_message, m_stackTrace);
}

} // namespace Runtime
