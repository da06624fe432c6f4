// SPDX-License-Identifier: MIT
#include "platform/runtime/failuretext.h"

#include "platform/runtime/exceptions.h"

namespace Runtime {

namespace {

/// `text` of the caught failure, taken as one of the family: a failure from outside it
/// becomes a general Exception raised here, carrying its message.
QString Describe(std::exception_ptr failure, QString (*text)(const Exception &))
{
    try {
        std::rethrow_exception(failure);
    } catch (const Exception &error) {
        return text(error);
    } catch (const std::exception &error) {
        return text(Exception(QString::fromUtf8(error.what())));
    } catch (...) {
        return text(Exception(QStringLiteral("Unknown failure")));
    }
}

} // namespace

QString StackTraceOf(std::exception_ptr failure)
{
    return Describe(failure, [](const Exception &error) { return error.StackTrace(); });
}

QString FullDescriptionOf(std::exception_ptr failure)
{
    return Describe(failure, [](const Exception &error) { return error.ToString(); });
}

} // namespace Runtime
