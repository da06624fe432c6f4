// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/servicelocator.h"
#include "server/hospitalserver.h"
#include "webapi/apiconfig.h"
#include "webapi/apisession.h"
#include "webapi/iremotelog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QList>

#include <exception>
#include <optional>
#include <QString>
#include <qcoro/qcorotask.h>

/// QCoro::waitFor for tasks that may fault: QCoro 0.8's waitFor never returns when the task
/// throws, so the failure is caught inside a wrapper task and rethrown here. (The outcome is a
/// struct: a task result that converts from std::exception_ptr is taken for a failure by QCoro.)
template <class T>
T WaitFor(QCoro::Task<T> task)
{
    struct Outcome
    {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    auto capture = [](QCoro::Task<T> inner) -> QCoro::Task<Outcome> {
        try {
            // Not inside the braces: g++ 12 destroys a co_await result in an aggregate twice.
            T value = co_await inner;
            co_return Outcome{std::move(value), nullptr};
        } catch (...) {
            co_return Outcome{std::nullopt, std::current_exception()};
        }
    };
    Outcome outcome = QCoro::waitFor(capture(std::move(task)));
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    return std::move(*outcome.value);
}

/// Ends every request still waiting for its answer, as the app's closing would: each task that
/// awaits one goes on at once with the failure of an aborted request, instead of staying
/// suspended when the test process ends. What such a failure starts (a log entry sent to the
/// server) is ended too.
inline void EndPendingRequests()
{
    for (bool aborted = true; aborted;) {
        aborted = false;
        for (QNetworkReply *reply : TornelAppsDoctorWebApi::HttpClient::SharedManager()->findChildren<QNetworkReply *>()) {
            if (reply->isRunning()) {
                reply->abort();
                aborted = true;
            }
        }
    }
}

/// Log entries handed to the remote log, kept instead of sent.
class RecordingRemoteLog : public TornelAppsDoctorWebApi::IRemoteLog
{
public:
    struct Entry
    {
        QString level, first, second;
    };

    void SendDebug(const QString &first, const QString &second) override { entries.append({"debug", first, second}); }
    void SendInfo(const QString &first, const QString &second) override { entries.append({"info", first, second}); }
    void SendWarning(const QString &first, const QString &second) override { entries.append({"warning", first, second}); }
    void SendError(const QString &first, const QString &second) override { entries.append({"error", first, second}); }

    QList<Entry> entries;
};

/// A hospital server on an ephemeral loopback port, one shared session in a fresh container
/// installed as the locator, and ApiConfig pointing at the server.
class ServerFixture
{
public:
    explicit ServerFixture(Hospital::ServerConfig config = {})
        : server(std::move(config))
    {
        started = server.Start();
        container->RegisterInstance<TornelAppsDoctorWebApi::IApiSession>(session);
        Mvvm::ServiceLocator::SetLocationProvider(container);
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(BaseUrl());
    }
    ~ServerFixture()
    {
        EndPendingRequests();
        // Closing the kept-alive connections lets the server stop without waiting them out.
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    }

    QString BaseUrl() const { return QString::fromStdString(server.BaseUrl()); }

    /// Keeps the log entries written from now on instead of sending them.
    std::shared_ptr<RecordingRemoteLog> RecordRemoteLog()
    {
        auto log = std::make_shared<RecordingRemoteLog>();
        container->RegisterInstance<TornelAppsDoctorWebApi::IRemoteLog>(log);
        return log;
    }

    /// Holds every request whose path starts with `pathPrefix` without an answer until the
    /// switches are cleared or the server stops (the client's inactivity timeout ends it).
    void StallRoute(const std::string &pathPrefix) { server.Switches().Set(pathPrefix, {.stall = true}); }
    /// Answers every request whose path starts with `pathPrefix` with `status` and no body.
    void FailRoute(const std::string &pathPrefix, int status = 500)
    {
        server.Switches().Set(pathPrefix, {.status = status});
    }
    /// Stops the server: connections are refused until StartServerAgain.
    void StopServer()
    {
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        server.Stop();
    }
    /// Serves again on the same port; the tokens issued before stay valid.
    bool StartServerAgain() { return server.Start(); }
    /// Ends every token issued so far: the next request with one gets 401, as after the
    /// server's restart. Signing in again gives a valid token.
    void EndSignIns() { server.Tokens().EndAll(); }

    /// Configures the session with the server's client and signs the demo user in.
    int SignIn(const QString &password = QString::fromStdString(Hospital::ServerConfig().users.begin()->second))
    {
        return SignInAt(BaseUrl(), password);
    }
    /// Points ApiConfig at `address` (a relay in front of the server) and signs in there.
    int SignInThrough(const QString &address)
    {
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(address);
        return SignInAt(address, QString::fromStdString(server.Config().users.begin()->second));
    }

    Hospital::HospitalServer server;
    bool started = false;
    std::shared_ptr<Mvvm::ServiceContainer> container = std::make_shared<Mvvm::ServiceContainer>();
    std::shared_ptr<TornelAppsDoctorWebApi::ApiSession> session = std::make_shared<TornelAppsDoctorWebApi::ApiSession>();

private:
    int SignInAt(const QString &address, const QString &password)
    {
        const Hospital::ServerConfig &config = server.Config();
        session->Configure(address, QString::fromStdString(config.clientId),
                           QString::fromStdString(config.clientSecret));
        WebApis::ShareModels::LoginCredentials credentials;
        credentials.UserName = QString::fromStdString(config.users.begin()->first);
        credentials.Password = password;
        return WaitFor(session->Login(credentials, QStringLiteral("device-1")));
    }
};
