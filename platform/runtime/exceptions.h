// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Runtime {

/// Base of the one small family of failures the system raises. Carries a message and the
/// stack trace captured where it was raised; log entries are made from these texts.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);

    const QString &Message() const { return m_message; }
    const QString &StackTrace() const { return m_stackTrace; }
    /// Namespace-qualified name of the failure's kind, e.g. "Runtime::InvalidOperationException".
    virtual QString TypeName() const;
    /// Full text form: type name, message, then the stack trace.
    QString ToString() const;

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QString m_stackTrace;
    QByteArray m_what;
};

#define RUNTIME_DECLARE_EXCEPTION(Name, Base)                                                 \
    class Name : public Base                                                                  \
    {                                                                                         \
    public:                                                                                   \
        using Base::Base;                                                                     \
        QString TypeName() const override { return QStringLiteral("Runtime::" #Name); }      \
    };

/// A required argument was null or empty.
RUNTIME_DECLARE_EXCEPTION(ArgumentNullException, Exception)
/// The object's state does not allow the operation.
RUNTIME_DECLARE_EXCEPTION(InvalidOperationException, Exception)
/// The operation is not offered by this implementation.
RUNTIME_DECLARE_EXCEPTION(NotImplementedException, Exception)
/// An HTTP request could not be sent or its reply status was not a success.
RUNTIME_DECLARE_EXCEPTION(HttpRequestException, Exception)
/// An arithmetic result or size does not fit its type.
RUNTIME_DECLARE_EXCEPTION(OverflowException, Exception)
/// A required object was missing where it was used.
RUNTIME_DECLARE_EXCEPTION(NullReferenceException, Exception)

#undef RUNTIME_DECLARE_EXCEPTION

} // namespace Runtime
