// SPDX-License-Identifier: MIT
#include "webapi/httpclient.h"

#include "platform/runtime/exceptions.h"
#include "webapi/requestbody.h"
#include "webapi/tlsfailure.h"
#include "webapi/uploadprogress.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

namespace TornelAppsDoctorWebApi {

namespace {

const QByteArray FormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");
const QByteArray TextContentType = QByteArrayLiteral("text/plain; charset=utf-8");

bool IsHttpAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

// The errors Qt derives from a whole reply's 4xx or 5xx status. Any other error means that
// the exchange itself failed, whatever status may have arrived before.
bool IsStatusError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

// Marks a reply that the inactivity timer ended.
constexpr auto InactiveProperty = "tornelInactive";
// Marks a reply whose request body has gone out whole: Qt counts a byte as sent once it is
// handed to the socket. The server may not have read it all then, but before then it cannot have.
constexpr auto BodySentProperty = "tornelBodySent";
// The TlsFailure of the certificate errors a reply's handshake met.
constexpr auto TlsFailureProperty = "tornelTlsFailure";

QString FailureText(const QNetworkReply &reply)
{
    if (reply.property(InactiveProperty).toBool())
        return QStringLiteral("No byte moved for %1 ms; the request was ended.")
            .arg(HttpClient::InactivityTimeout().count());
    // Qt's own text for this one is "Unknown error".
    if (reply.error() == QNetworkReply::ContentReSendError)
        return QStringLiteral("The connection failed before the whole reply arrived; the request is not sent again.");
    // Qt's text is the TLS library's verdict, which says nothing to a doctor.
    if (reply.error() == QNetworkReply::SslHandshakeFailedError) {
        const QVariant failure = reply.property(TlsFailureProperty);
        return TlsFailureMessage(failure.isValid() ? TlsFailure(failure.toInt()) : TlsFailure::Unverified);
    }
    return reply.errorString();
}

// Ends `reply` once no byte has moved either way for the inactivity timeout. Every sign of
// progress (bytes sent, headers or bytes received) starts the wait again, so a long upload or
// download that keeps moving is never cut.
void EndWhenInactive(QNetworkReply *reply)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    timer->setInterval(HttpClient::InactivityTimeout());
    const auto restart = [timer] { timer->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, timer, restart);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, timer, restart);
    QObject::connect(reply, &QNetworkReply::finished, timer, &QTimer::stop);
    QObject::connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(InactiveProperty, true);
        reply->abort();
    });
    timer->start();
}

// Runs one request to its end; touches no client, so the caller's client may already be gone.
// How much of the body has gone out is told to `progress`.
QCoro::Task<HttpResponse> Send(QNetworkAccessManager *manager, QNetworkRequest request, QByteArray verb,
                               QList<QByteArray> body, UploadProgress progress = {})
{
    if (!IsHttpAddress(request.url()))
        throw Runtime::InvalidOperationException(
            QStringLiteral("An invalid request URI was provided: the address must be an absolute http or https URI."));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    // Unbuffered, so Qt reads the body from the device that cannot rewind (a GET sends an
    // empty one, with Content-Length: 0).
    auto *device = new RequestBody(std::move(body));
    request.setHeader(QNetworkRequest::ContentLengthHeader, device->Length());
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    QNetworkReply *reply = manager->sendCustomRequest(request, verb, device);
    device->setParent(reply);
    EndWhenInactive(reply);
    // Nothing ignores these errors, so the handshake fails; their reason goes into its message.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply](const QList<QSslError> &errors) {
        reply->setProperty(TlsFailureProperty, int(TlsFailureOf(errors)));
    });
    // Qt cannot know the length of a body it reads as a stream: the total it reports is the
    // count sent so far. The body's own length tells when the last byte has gone.
    const qint64 length = device->Length();
    progress.Bind(*reply, length);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [reply, length](qint64 sent, qint64) {
        if (length > 0 && sent == length)
            reply->setProperty(BodySentProperty, true);
    });
    co_await reply;
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || (reply->error() != QNetworkReply::NoError && !IsStatusError(reply->error()))) {
        const bool bodySent = reply->property(BodySentProperty).toBool();
        const int partialStatus = status.isValid() ? status.toInt() : 0;
        if (reply->property(InactiveProperty).toBool())
            throw InactiveRequestException(FailureText(*reply), bodySent, partialStatus);
        throw ExchangeFailedException(FailureText(*reply), bodySent, partialStatus);
    }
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
    return Send(m_manager, BuildRequest(url), QByteArrayLiteral("GET"), {});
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
    return Send(m_manager, request, QByteArrayLiteral("POST"), {body});
}

QCoro::Task<HttpResponse> HttpClient::PostEmptyAsync(const QString &url)
{
    QNetworkRequest request = BuildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, TextContentType);
    return Send(m_manager, request, QByteArrayLiteral("POST"), {});
}

QCoro::Task<HttpResponse> HttpClient::PostMultipartAsync(const QString &url, const MultipartContent &content,
                                                         UploadProgress progress)
{
    QNetworkRequest request = BuildRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, content.ContentType());
    return Send(m_manager, request, QByteArrayLiteral("POST"), content.Segments(), std::move(progress));
}

QByteArray HttpClient::FormEncode(const QString &text)
{
    return QUrl::toPercentEncoding(text, " ").replace(' ', '+');
}

} // namespace TornelAppsDoctorWebApi
