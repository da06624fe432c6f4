// SPDX-License-Identifier: MIT
#include "webapi/localizedtext.h"

#include "webapi/webapiresources.h"

namespace TornelAppsDoctorWebApi {

QString LocalizedText::ProvideValue(const QVariant &) const
{
    return Translate(Key);
}

QString LocalizedText::Translate(const QString &key)
{
    // A null key gives null at once; an empty but non-null key is still looked up in
    // WebApiResources.
    return key.isNull() ? QString() : WebApiResources::GetString(key);
}

} // namespace TornelAppsDoctorWebApi
