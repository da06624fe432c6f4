// SPDX-License-Identifier: MIT
#include "webapi/httpclientauthextensions.h"

#include "webapi/basicauthenticationvalue.h"
#include "webapi/httpclient.h"

namespace TornelAppsDoctorWebApi {

namespace {
const QByteArray AuthorizationHeader = QByteArrayLiteral("Authorization");
}

void HttpClientAuthExtensions::SetBasicAuthentication(HttpClient &client, const QString &clientId,
                                                      const QString &clientSecret)
{
    // SetDefaultHeader replaces every earlier Authorization value, so switching a client from
    // Basic credentials to a token leaves one scheme only.
    client.SetDefaultHeader(AuthorizationHeader, BasicAuthenticationValue(clientId, clientSecret).HeaderValue());
}

void HttpClientAuthExtensions::SetToken(HttpClient &client, const QString &scheme, const QString &token)
{
    QByteArray value = scheme.toUtf8();
    // A null or empty token leaves the bare scheme; scheme "Bearer" with token "abc" gives "Bearer
    // abc".
    if (!token.isEmpty())
        value += ' ' + token.toUtf8();
    client.SetDefaultHeader(AuthorizationHeader, value);
}

void HttpClientAuthExtensions::SetBearerToken(HttpClient &client, const QString &token)
{
    // BearerScheme is a plain ASCII literal, so reading it as Latin-1 is exact.
    SetToken(client, QString::fromLatin1(BearerScheme), token);
}

} // namespace TornelAppsDoctorWebApi
