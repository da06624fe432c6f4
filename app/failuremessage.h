// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace QoAppMobile::iOS {

/// The message of a caught failure: Message() of a Runtime::Exception, what() of any other
/// standard exception, an empty text for anything else.
QString MessageOf(std::exception_ptr failure);

} // namespace QoAppMobile::iOS
