// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

class HttpClient;

/// Puts an Authorization header on a client's default headers, replacing any earlier one.
class HttpClientAuthExtensions
{
public:
    static constexpr auto BearerScheme = "Bearer";

    static void SetBasicAuthentication(HttpClient &client, const QString &clientId, const QString &clientSecret);
    /// The scheme and the token as given; a null token leaves the bare scheme.
    static void SetToken(HttpClient &client, const QString &scheme, const QString &token);
    static void SetBearerToken(HttpClient &client, const QString &token);
};

} // namespace TornelAppsDoctorWebApi
