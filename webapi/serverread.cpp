// SPDX-License-Identifier: MIT
#include "webapi/serverread.h"

namespace TornelAppsDoctorWebApi {

// The text comes straight from Decimal's own ToString; nothing here consults a QLocale.
QString DecimalUrlText(const Runtime::Decimal &value)
{
    return value.ToString();
}

namespace Detail {

QCoro::Task<HttpResponse> GetAsync(std::shared_ptr<IApiSession> session, QString url)
{
    // Each call asks the session for a fresh client. A null one throws, so ReadFromServerAsync
    // logs the failure and gives its empty result.
    std::unique_ptr<HttpClient> client = session->GetHttpClient();
    if (!client)
        throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in: no HTTP client."));
    co_return co_await client->GetAsync(url);
}

QByteArray BodyOf200(const HttpResponse &response)
{
    // Only exactly 200 passes: a 201 or 204 also throws, even with a body.
    if (response.StatusCode != 200)
        throw Runtime::HttpRequestException(response.ReasonPhrase);
    return response.Body;
}

} // namespace Detail

} // namespace TornelAppsDoctorWebApi
