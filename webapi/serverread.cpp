// SPDX-License-Identifier: MIT
#include "webapi/serverread.h"

#include <QLocale>

namespace TornelAppsDoctorWebApi {

QString DecimalUrlText(const Runtime::Decimal &value)
{
    return value.ToString().replace(u'.', QLocale().decimalPoint());
}

namespace Detail {

QCoro::Task<QByteArray> GetExactly200Async(std::shared_ptr<IApiSession> session, QString url)
{
    std::unique_ptr<HttpClient> client = session->GetHttpClient();
    if (!client)
        throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in: no HTTP client."));
    const HttpResponse response = co_await client->GetAsync(url);
    if (response.StatusCode != 200)
        throw Runtime::HttpRequestException(response.ReasonPhrase);
    co_return response.Body;
}

} // namespace Detail

} // namespace TornelAppsDoctorWebApi
