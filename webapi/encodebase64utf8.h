// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

class EncodeBase64Utf8
{
public:
    /// Standard Base64 of the text's UTF-8 bytes; throws ArgumentNullException for a null text.
    static QString Encode(const QString &text);
};

} // namespace TornelAppsDoctorWebApi
