// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace QoAppMobile::iOS {

/// The message of a caught failure: Message() of a Runtime::Exception, what() of any other
/// standard exception, an empty text for anything else.
QString MessageOf(std::exception_ptr failure);

/// What the user reads for a failure whose message is `message` when no secure connection
/// could be made: the reason the certificate was refused, in the user's language. Null for
/// any other message.
QString TlsFailureText(const QString &message);

} // namespace QoAppMobile::iOS
