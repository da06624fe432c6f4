// SPDX-License-Identifier: MIT
#include "webapi/basicauthenticationvalue.h"

namespace TornelAppsDoctorWebApi {

namespace {
constexpr auto CredentialsFormat = "%1:%2";
}

// For example "app" and "s3" give "app:s3", whose Base64 is "YXBwOnMz"; a colon inside clientId is
// not escaped.
BasicAuthenticationValue::BasicAuthenticationValue(const QString &clientId, const QString &clientSecret)
    : m_parameter(QString::fromLatin1(CredentialsFormat).arg(clientId, clientSecret).toUtf8().toBase64())
{
}

QByteArray BasicAuthenticationValue::HeaderValue() const
{
    // For the example above: "Basic YXBwOnMz".
    return QByteArray(Scheme) + ' ' + m_parameter;
}

} // namespace TornelAppsDoctorWebApi
