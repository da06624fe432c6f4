// SPDX-License-Identifier: MIT
#include "webapi/httpclient.h"

#include "platform/runtime/exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHttpMultiPart>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>

namespace TornelAppsDoctorWebApi {

namespace {

const QByteArray FormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");
const QByteArray TextContentType = QByteArrayLiteral("text/plain; charset=utf-8");

// Runs one request to its end; touches no client, so the caller's client may already be gone.
QCoro::Task<HttpResponse> Send(QNetworkAccessManager *manager, QNetworkRequest request, QByteArray verb,
                               QByteArray body, std::unique_ptr<QHttpMultiPart> multipart)
{
    QNetworkReply *reply = multipart ? manager->post(request, multipart.get())
                                     : manager->sendCustomRequest(request, verb, body);
    if (multipart)
        multipart.release()->setParent(reply);
    co_await reply;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw Runtime::HttpRequestException(reply->errorString());
    HttpResponse response;
    response.StatusCode = status.toInt();
    response.ReasonPhrase = QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    response.Body = reply->readAll();
    co_return response;
}

} // namespace

HttpClient::HttpClient(QNetworkAccessManager *manager)
    : m_manager(manager ? manager : SharedManager())
{
}

QNetworkAccessManager *HttpClient::SharedManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

void HttpClient::SetDefaultHeader(const QByteArray &name, const QByteArray &value)
{
    RemoveDefaultHeader(name);
    m_headers.append({name, value});
}

void HttpClient::AddDefaultHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second += ", " + value;
            return;
        }
    }
    m_headers.append({name, value});
}

void HttpClient::RemoveDefaultHeader(const QByteArray &name)
{
    m_headers.removeIf([&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray HttpClient::DefaultHeader(const QByteArray &name) const
{
    for (const auto &header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return QByteArray();
}

void HttpClient::SetIfModifiedSinceNow()
{
    const QString now = QLocale::c().toString(QDateTime::currentDateTimeUtc(), u"ddd, dd MMM yyyy hh:mm:ss 'GMT'");
    SetDefaultHeader(QByteArrayLiteral("If-Modified-Since"), now.toLatin1());
}

QNetworkRequest HttpClient::BuildRequest(const QString &url) const
{
    const QUrl target = m_baseAddress.isEmpty() ? QUrl(url) : m_baseAddress.resolved(QUrl(url));
    QNetworkRequest request(target);
    for (const auto &[name, value] : m_headers)
        request.setRawHeader(name, value);
    return request;
}

QCoro::Task<HttpResponse> HttpClient::GetAsync(const QString &url)
{
    return Send(m_manager, BuildRequest(url), QByteArrayLiteral("GET"), {}, nullptr);
}

QCoro::Task<HttpResponse> HttpClient::PostFormAsync(const QString &url, const FormFields &form)
{
    QByteArray body;
    for (const auto &[key, value] : form) {
        if (!body.isEmpty())
            body += '&';
        body += FormEncode(key) + '=' + FormEncode(value);
    }
    QNetworkRequest request = BuildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, FormContentType);
    return Send(m_manager, request, QByteArrayLiteral("POST"), body, nullptr);
}

QCoro::Task<HttpResponse> HttpClient::PostEmptyAsync(const QString &url)
{
    QNetworkRequest request = BuildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, TextContentType);
    return Send(m_manager, request, QByteArrayLiteral("POST"), QByteArray(""), nullptr);
}

QCoro::Task<HttpResponse> HttpClient::PostMultipartAsync(const QString &url, std::unique_ptr<QHttpMultiPart> content)
{
    return Send(m_manager, BuildRequest(url), QByteArrayLiteral("POST"), {}, std::move(content));
}

QByteArray HttpClient::FormEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

} // namespace TornelAppsDoctorWebApi
