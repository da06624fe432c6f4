// SPDX-License-Identifier: MIT
#include "webapi/apierrorreader.h"

#include "platform/runtime/exceptions.h"
#include "records/jsonreader.h"
#include "webapi/apierrorbody.h"

namespace TornelAppsDoctorWebApi {

// Plain, case-sensitive substring search, so the marker also counts when it appears inside a
// string value rather than as a key.
bool ApiErrorReader::ContainsErrorMarker(const QString &text)
{
    return text.contains(QLatin1String(ErrorMarker), Qt::CaseSensitive);
}

QString ApiErrorReader::ReadErrorMessage(const QString &text)
{
    const auto body = WebApis::ShareModels::JsonReader::Read<std::shared_ptr<ApiErrorBody>>(text.toUtf8());
    // A read that yields no object becomes a NullReferenceException instead of an empty message.
    if (!body)
        throw Runtime::NullReferenceException(QStringLiteral("The error reply holds no error body."));
    return body->Message;
}

} // namespace TornelAppsDoctorWebApi
