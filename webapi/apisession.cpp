// SPDX-License-Identifier: MIT
#include "webapi/apisession.h"

#include "platform/runtime/exceptions.h"
#include "records/jsonreader.h"
#include "webapi/apiconfig.h"
#include "webapi/fulltypename.h"
#include "webapi/httpclientauthextensions.h"
#include "webapi/oauthtokenclient.h"
#include "webapi/webapilog.h"

#include <utility>

namespace TornelAppsDoctorWebApi {

using WebApis::ShareModels::JsonReader;
using WebApis::ShareModels::LoginCredentials;
using WebApis::ShareModels::ServerInfo;

namespace {
constexpr auto ServerInfoUrlFormat = "%1%2";
}

// Stores the extra value, then leaves the rest to the three-argument overload.
void ApiSession::Configure(const QString &extraValue, const QString &serverAddress, const QString &clientId,
                           const QString &clientSecret)
{
    m_extraValue = extraValue;
    Configure(serverAddress, clientId, clientSecret);
}

// Only stores the values; nothing is checked or contacted until Login uses them.
void ApiSession::Configure(const QString &serverAddress, const QString &clientId, const QString &clientSecret)
{
    m_clientSecret = clientSecret;
    m_clientId = clientId;
    m_serverAddress = serverAddress;
}

// Uses the values of the last Configure call; before any call they are empty, the endpoint is just
// "token", which is relative, and LoginAsync throws.
QCoro::Task<int> ApiSession::Login(LoginCredentials credentials, QString deviceId)
{
    return LoginAsync(std::move(credentials), m_serverAddress, m_clientId, m_clientSecret, std::move(deviceId));
}

QCoro::Task<int> ApiSession::LoginAsync(LoginCredentials credentials, QString serverAddress, QString clientId,
                                        QString clientSecret, QString deviceId)
{
    // The attempt number is taken before the first co_await, so a later Login or Logout, each of
    // which raises m_attempts, is seen once this call resumes.
    const quint64 attempt = ++m_attempts;
    const QUrl endpoint(serverAddress + QLatin1String(TokenEndpointPath), QUrl::StrictMode);
    if (!endpoint.isValid() || endpoint.isRelative())
        throw Runtime::Exception(QStringLiteral("Invalid URI: the token endpoint is not an absolute address."));
    OAuthTokenClient client(endpoint, clientId, clientSecret, ClientCredentialStyle::BasicHeader);

    std::shared_ptr<TokenResponse> reply;
    try {
        reply = co_await client.RequestPasswordTokenAsync(credentials.UserName, credentials.Password, deviceId,
                                                          QString::fromLatin1(LoginTag), QString(), std::nullopt);
    } catch (const Runtime::Exception &error) {
        // Logged, then thrown again as a plain Runtime::Exception with the same text, so callers
        // see no derived exception type.
        WebApiLog::LogError(FullTypeName(*this), error.Message());
        throw Runtime::Exception(error.Message());
    }
    // A newer sign-in, or a sign-out, came while this one waited: its answer is nobody's now
    // (it would replace the newer token, or sign in again whoever signed out).
    if (!reply || attempt != m_attempts)
        co_return -1;
    const QString claimedUser = reply->UserClaim();
    // The previous record moves to m_signInBefore for TakeBackSignIn; the second entry is the
    // token's user claim, or the typed user name when the claim is empty.
    m_signInBefore = std::exchange(
        m_lastSignIn, {credentials.UserName, claimedUser.isEmpty() ? credentials.UserName : claimedUser, serverAddress});
    m_token = std::move(reply);
    // This count becomes the id SignInId reports for the new token; the first successful sign-in
    // gets id 1.
    ++m_signIns;
    co_return 0;
}

void ApiSession::Logout()
{
    // Raising the attempt count makes any Login still waiting for its token discard the answer.
    ++m_attempts;
    m_token.reset();
    // Emitted even when nobody was signed in.
    Q_EMIT SignInEnded();
}

void ApiSession::TakeBackSignIn(quint64 signInId)
{
    // 0 is what SignInId gives while nobody is signed in, so it never matches; an id from an older
    // sign-in is ignored, leaving the newer token in place.
    if (signInId == 0 || signInId != m_signIns)
        return;
    m_token.reset();
    // m_signIns is not lowered, so an id handed out earlier still matches this count.
    m_lastSignIn = m_signInBefore;
}

bool ApiSession::IsAuthenticated() const
{
    // A token belongs to the server that issued it: once the client's address names another
    // server, nobody is signed in there and the token goes to no request.
    return m_token != nullptr && m_lastSignIn.address == ApiConfig::Instance().BaseUrl();
}

quint64 ApiSession::SignInId() const
{
    // 0 stands for no usable token; real ids start at 1.
    return IsAuthenticated() ? m_signIns : 0;
}

QString ApiSession::CurrentUserClaim() const
{
    return IsAuthenticated() ? m_token->UserClaim() : QString::fromLatin1(AnonymousUserText);
}

QCoro::Task<bool> ApiSession::MatchesCurrentUserAsync(QString userName)
{
    if (!IsAuthenticated())
        throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in."));
    // Exact, case-sensitive comparison with the token's user claim.
    co_return m_token->UserClaim() == userName;
}

// Each call builds a new client; while nobody is signed in it returns null instead of throwing, so
// callers must check the result.
std::unique_ptr<HttpClient> ApiSession::GetHttpClient(QNetworkAccessManager *manager)
{
    if (!IsAuthenticated())
        return nullptr;
    try {
        auto client = std::make_unique<HttpClient>(manager);
        client->SetIfModifiedSinceNow();
        HttpClientAuthExtensions::SetBearerToken(*client, m_token->AccessToken());
        client->AddDefaultHeader(QByteArrayLiteral("Accept"), JsonMediaType);
        return client;
    } catch (const Runtime::HttpRequestException &) {
        throw;
    } catch (const Runtime::Exception &error) {
        WebApiLog::LogError(FullTypeName(*this), error.StackTrace());
        return nullptr;
    }
}

QCoro::Task<std::shared_ptr<ServerInfo>> ApiSession::TestServerAsync(QString serverAddress)
{
    // A plain client with no bearer token, so a server can be tested before anyone signs in.
    HttpClient client;
    ReadOutcome outcome = ReadOutcome::Failed;
    std::shared_ptr<ServerInfo> info;
    try {
        client.SetIfModifiedSinceNow();
        const QString url = QString::fromLatin1(ServerInfoUrlFormat).arg(serverAddress, QLatin1String(ServerInfoRoute));
        const HttpResponse response = co_await client.GetAsync(url);
        // The outcome is taken from the status before the status check, so a non-200 reply leaves
        // the outcome FailedReadOutcome gives for that status once the exception below is caught.
        outcome = FailedReadOutcome(response.StatusCode);
        if (response.StatusCode != 200)
            throw Runtime::Exception(response.ReasonPhrase);
        info = JsonReader::Read<std::shared_ptr<ServerInfo>>(response.Body);
        outcome = ReadOutcome::Answered;
    } catch (const Runtime::HttpRequestException &) {
        // Sets Failed here because the rethrow skips the assignment after the try block.
        m_lastReadOutcome = ReadOutcome::Failed;
        throw;
    } catch (const Runtime::Exception &error) {
        // Other failures are logged and swallowed: the result is null and the outcome stays as set
        // before the failure.
        WebApiLog::LogError(FullTypeName(*this), error.StackTrace());
    }
    m_lastReadOutcome = outcome;
    co_return info;
}

} // namespace TornelAppsDoctorWebApi
