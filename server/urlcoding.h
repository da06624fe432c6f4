// SPDX-License-Identifier: MIT
#pragma once

#include "server/requestjournal.h"

#include <string>
#include <string_view>

namespace Hospital {

/// Decodes %XX escapes; with `plusAsSpace` also '+' (form encoding).
std::string PercentDecode(std::string_view text, bool plusAsSpace);
/// Splits an application/x-www-form-urlencoded body into decoded fields, in order.
NameValueList ParseForm(std::string_view body);
/// Standard Base64 decoding; false when `text` is not valid Base64.
bool Base64Decode(std::string_view text, std::string &out);

} // namespace Hospital
