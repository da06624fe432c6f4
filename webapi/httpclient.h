// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"
#include "webapi/httpresponse.h"
#include "webapi/multipartcontent.h"
#include "webapi/uploadprogress.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

namespace TornelAppsDoctorWebApi {

/// An ordered list of form fields (key, value), sent in this order.
using FormFields = QList<std::pair<QString, QString>>;

/// A request that got no whole HTTP reply, with how far it went: refused, unreachable, TLS
/// failure, a connection closed or reset, a reply cut short or malformed.
class ExchangeFailedException : public Runtime::HttpRequestException
{
public:
    ExchangeFailedException(const QString &message, bool bodySent, int status)
        : HttpRequestException(message)
        , m_bodySent(bodySent)
        , m_status(status)
    {
    }

    /// The whole request body was handed to the connection: the server may have read it and
    /// acted on it, whatever came back.
    bool BodySent() const { return m_bodySent; }
    /// The status of a reply that broke off after its status line; 0 when none arrived.
    int Status() const { return m_status; }

private:
    bool m_bodySent;
    int m_status;
};

/// A request that the inactivity timeout ended: no byte moved either way for that long.
class InactiveRequestException : public ExchangeFailedException
{
public:
    using ExchangeFailedException::ExchangeFailedException;
};

/// A small per-request HTTP client: default request headers and a base address over one
/// long-lived QNetworkAccessManager (a manager destroyed while a reply is awaited is unsafe
/// with QCoro). Take a new client for every request; the headers are copied into the request
/// when it starts, so the client may be dropped once a call has returned its task.
///
/// The calls complete with the server's status and body whatever the status, a redirect
/// included: no redirect is followed, so no header (the bearer token above all) goes to
/// another address. A request that gets no whole HTTP reply throws ExchangeFailedException,
/// which tells whether the whole body went out and which status arrived before the reply broke
/// off. No request is sent twice: the network layer may not replay it, so one written
/// to a kept-alive connection that the server has just closed fails instead (connections are
/// reused while any request to the server is pending, and closed once none is). An address that is not an absolute http or https URI throws
/// Runtime::InvalidOperationException before anything is sent. TLS certificates are always
/// verified; a failed handshake's message names the certificate's fault (TlsFailureMessage).
/// A request that moves no byte in either direction for the inactivity timeout is
/// ended and throws InactiveRequestException; a slow transfer that keeps moving is never cut.
class HttpClient
{
public:
    static constexpr std::chrono::milliseconds DefaultInactivityTimeout{30000};
    /// Uses `manager` when given (it must outlive the calls), else the process's shared one.
    explicit HttpClient(QNetworkAccessManager *manager = nullptr);

    /// The manager shared by every client of this (UI) thread; owned by the application object.
    static QNetworkAccessManager *SharedManager();

    /// How long a request may go without a byte sent or received before it is ended: one
    /// value for every client (tests shorten it); it applies to requests started afterwards.
    static std::chrono::milliseconds InactivityTimeout() { return s_inactivityTimeout; }
    static void SetInactivityTimeout(std::chrono::milliseconds timeout) { s_inactivityTimeout = timeout; }

    void SetBaseAddress(const QUrl &address) { m_baseAddress = address; }
    const QUrl &BaseAddress() const { return m_baseAddress; }

    /// Replaces every default header of this name.
    void SetDefaultHeader(const QByteArray &name, const QByteArray &value);
    /// Adds one more value to a default header, comma-separated as HTTP allows.
    void AddDefaultHeader(const QByteArray &name, const QByteArray &value);
    void RemoveDefaultHeader(const QByteArray &name);
    /// The header's value, or a null array when it is not set.
    QByteArray DefaultHeader(const QByteArray &name) const;

    /// Sets If-Modified-Since to the current UTC time.
    void SetIfModifiedSinceNow();

    QCoro::Task<HttpResponse> GetAsync(const QString &url);
    /// POST of `form` as application/x-www-form-urlencoded, fields in order.
    QCoro::Task<HttpResponse> PostFormAsync(const QString &url, const FormFields &form);
    /// POST of an empty text/plain body.
    QCoro::Task<HttpResponse> PostEmptyAsync(const QString &url);
    /// POST of a multipart/form-data body; how much of it has gone out is told to `progress`.
    QCoro::Task<HttpResponse> PostMultipartAsync(const QString &url, const MultipartContent &content,
                                                 UploadProgress progress = {});

    /// HTML form encoding of one key or value (spaces as '+', the rest percent-encoded).
    static QByteArray FormEncode(const QString &text);

private:
    QNetworkRequest BuildRequest(const QString &url) const;

    static inline std::chrono::milliseconds s_inactivityTimeout = DefaultInactivityTimeout;

    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_baseAddress;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
};

} // namespace TornelAppsDoctorWebApi
