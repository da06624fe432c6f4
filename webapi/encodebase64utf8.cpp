// SPDX-License-Identifier: MIT
#include "webapi/encodebase64utf8.h"

#include "platform/runtime/exceptions.h"

namespace TornelAppsDoctorWebApi {

QString EncodeBase64Utf8::Encode(const QString &text)
{
    // Only a null QString throws; an empty one encodes to an empty string.
    if (text.isNull())
        throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'text')"));
    // Base64 output is ASCII, so the Latin-1 conversion loses nothing; "é" is UTF-8 C3 A9 and
    // encodes to "w6k=".
    return QString::fromLatin1(text.toUtf8().toBase64());
}

} // namespace TornelAppsDoctorWebApi
