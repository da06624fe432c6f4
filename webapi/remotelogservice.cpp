// SPDX-License-Identifier: MIT
#include "webapi/remotelogservice.h"

#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "webapi/apiconfig.h"
#include "webapi/encodebase64utf8.h"

#include <QUrl>

namespace TornelAppsDoctorWebApi {

namespace {

QString UrlEncoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(EncodeBase64Utf8::Encode(text)));
}

// Fire and forget: nobody awaits this task, so it owns everything it uses and swallows
// every failure itself (an exception in a dropped task would be lost anyway).
QCoro::Task<> SendLogEntry(std::shared_ptr<IApiSession> session, const char *route, QString first, QString second)
{
    try {
        std::unique_ptr<HttpClient> client = session ? session->GetHttpClient() : nullptr;
        if (!client)
            co_return;
        client->SetIfModifiedSinceNow();
        const QString url = ApiConfig::Instance().BaseUrl() + QLatin1String(route) + UrlEncoded(first)
                            + QLatin1String(RemoteLogService::LogTextSeparator) + UrlEncoded(second);
        const HttpResponse response = co_await client->PostEmptyAsync(url);
        if (!response.IsSuccessStatusCode())
            throw Runtime::Exception(response.ReasonPhrase);
    } catch (...) {
        // A log entry that cannot be sent is dropped.
    }
}

} // namespace

RemoteLogService::RemoteLogService()
    : m_session(Mvvm::ServiceLocator::Current().Resolve<IApiSession>())
{
}

void RemoteLogService::SendDebug(const QString &first, const QString &second)
{
    SendLogEntry(m_session, DebugLogRoute, first, second);
}

void RemoteLogService::SendInfo(const QString &first, const QString &second)
{
    SendLogEntry(m_session, InfoLogRoute, first, second);
}

void RemoteLogService::SendWarning(const QString &first, const QString &second)
{
    SendLogEntry(m_session, WarningLogRoute, first, second);
}

void RemoteLogService::SendError(const QString &first, const QString &second)
{
    SendLogEntry(m_session, ErrorLogRoute, first, second);
}

} // namespace TornelAppsDoctorWebApi
