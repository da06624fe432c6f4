// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/iapisession.h"
#include "webapi/tokenresponse.h"

#include <memory>

namespace TornelAppsDoctorWebApi {

/// The session: signs the doctor in with the OAuth 2 password grant, keeps the token reply
/// in memory only, and hands out clients that carry the bearer token, only while ApiConfig's
/// BaseUrl is the address the token came from.
class ApiSession : public IApiSession
{
    Q_OBJECT

public:
    /// Appended to the server address to form the token endpoint.
    static constexpr auto TokenEndpointPath = "token";
    /// Route of the server-information record, appended to the tested address.
    static constexpr auto ServerInfoRoute = "api/info";
    /// Sent in the password grant's tag field.
    static constexpr auto LoginTag = "doctors-app";
    /// The user claim while nobody is signed in.
    static constexpr auto AnonymousUserText = "anonymous";
    /// The Accept type of every authorised request.
    static constexpr auto JsonMediaType = "application/json";

    ApiSession() = default;

    void Configure(const QString &extraValue, const QString &serverAddress, const QString &clientId,
                   const QString &clientSecret) override;
    void Configure(const QString &serverAddress, const QString &clientId, const QString &clientSecret) override;
    QCoro::Task<int> Login(WebApis::ShareModels::LoginCredentials credentials, QString deviceId) override;
    void Logout() override;
    void TakeBackSignIn(quint64 signInId) override;
    bool IsAuthenticated() const override;
    SignInRecord LastSignIn() const override { return m_lastSignIn; }
    quint64 SignInId() const override;
    QString CurrentUserClaim() const override;
    QCoro::Task<bool> MatchesCurrentUserAsync(QString userName) override;
    std::unique_ptr<HttpClient> GetHttpClient(QNetworkAccessManager *manager = nullptr) override;
    QCoro::Task<std::shared_ptr<WebApis::ShareModels::ServerInfo>> TestServerAsync(QString serverAddress) override;
    ReadOutcome LastReadOutcome() const override { return m_lastReadOutcome; }
    void SetLastReadOutcome(ReadOutcome outcome) override { m_lastReadOutcome = outcome; }

    /// The sign-in behind `Login`: password grant against serverAddress + TokenEndpointPath
    /// with the client credentials in a Basic header.
    QCoro::Task<int> LoginAsync(WebApis::ShareModels::LoginCredentials credentials, QString serverAddress,
                                QString clientId, QString clientSecret, QString deviceId);

private:
    QString m_extraValue;
    std::shared_ptr<TokenResponse> m_token;
    /// Whose the token is and the address it was obtained from; the token is used only while
    /// ApiConfig's BaseUrl is this address.
    SignInRecord m_lastSignIn;
    /// LastSignIn before the token held was stored, for TakeBackSignIn.
    SignInRecord m_signInBefore;
    /// Counts the sign-ins of this session; the last one names the token held.
    quint64 m_signIns = 0;
    /// Counts the Login and Logout calls: a token answer stores itself only while the count is
    /// still the one its Login made.
    quint64 m_attempts = 0;
    QString m_clientSecret;
    QString m_clientId;
    QString m_serverAddress;
    ReadOutcome m_lastReadOutcome = ReadOutcome::Answered;
};

} // namespace TornelAppsDoctorWebApi
