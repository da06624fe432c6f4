// SPDX-License-Identifier: MIT
#pragma once

#include "records/logincredentials.h"
#include "records/serverinfo.h"
#include "webapi/httpclient.h"
#include "webapi/readoutcome.h"
#include "webapi/signinrecord.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QNetworkAccessManager;

namespace TornelAppsDoctorWebApi {

/// The session: server address, OAuth client credentials and the token of the signed-in
/// doctor. One object per process, shared through the dependency container.
class IApiSession : public QObject
{
    Q_OBJECT

public:
    ~IApiSession() override = default;

    virtual void Configure(const QString &extraValue, const QString &serverAddress, const QString &clientId,
                           const QString &clientSecret) = 0;
    /// Sets the address and client credentials for the next sign-in; keeps the token.
    virtual void Configure(const QString &serverAddress, const QString &clientId, const QString &clientSecret) = 0;
    /// Signs in with the password grant: 0 when a token reply was stored, -1 when none was.
    /// Only the newest sign-in stores its answer: one that a later Login or a Logout overtook
    /// while it waited stores nothing and gives -1. Faults when the address is not absolute or
    /// the token request fails.
    virtual QCoro::Task<int> Login(WebApis::ShareModels::LoginCredentials credentials, QString deviceId) = 0;
    /// Forgets the token, then raises SignInEnded; nothing is sent. A sign-in still waiting for
    /// its answer stores nothing.
    virtual void Logout() = 0;
    /// Takes back the sign-in numbered `signInId` (see SignInId) that did not finish: a later
    /// step of it failed, or the doctor left it. It leaves nothing behind: its token goes (if a
    /// Logout has not taken it already) and LastSignIn is again the sign-in before it. Nobody
    /// went on with it, so SignInEnded is not raised. Does nothing once a newer sign-in has
    /// been stored, or for 0.
    virtual void TakeBackSignIn(quint64 signInId) = 0;
    /// A token is held and ApiConfig's BaseUrl is the address it was obtained from.
    virtual bool IsAuthenticated() const = 0;
    /// The latest sign-in that obtained a token, kept after it ended; empty before the first.
    virtual SignInRecord LastSignIn() const = 0;
    /// Tells one sign-in from another: a number of its own for each sign-in, 0 while nobody
    /// is signed in. Whoever learns late that the server refused a sign-in forgets the token
    /// only while this is still the number it went out with.
    virtual quint64 SignInId() const = 0;
    /// The token reply's user claim, or the anonymous text when signed out.
    virtual QString CurrentUserClaim() const = 0;
    /// Whether `userName` equals the user claim (ordinal); faults when signed out.
    virtual QCoro::Task<bool> MatchesCurrentUserAsync(QString userName) = 0;
    /// A new client carrying If-Modified-Since, the bearer token and the JSON Accept type,
    /// over `manager` or the shared one; null while signed out. One client per request.
    virtual std::unique_ptr<HttpClient> GetHttpClient(QNetworkAccessManager *manager = nullptr) = 0;
    /// Unauthenticated GET of the server-information route of `serverAddress`. Null (and
    /// one error entry) for a status other than 200 or a bad reply; faults with
    /// Runtime::HttpRequestException when the server cannot be reached.
    virtual QCoro::Task<std::shared_ptr<WebApis::ShareModels::ServerInfo>> TestServerAsync(QString serverAddress) = 0;

    /// How the latest read ended (Answered before the first). Every read sets it before it
    /// returns its result, so a caller that looks right after its own await, with no other
    /// await between, sees its own read's outcome.
    virtual ReadOutcome LastReadOutcome() const = 0;
    virtual void SetLastReadOutcome(ReadOutcome outcome) = 0;

Q_SIGNALS:
    /// Raised by every Logout, whether a token was held or not (another server address was
    /// saved): whatever was typed for a sign-in goes with it, also on a page that shows.
    void SignInEnded();
};

} // namespace TornelAppsDoctorWebApi
