// SPDX-License-Identifier: MIT
// The session against the in-process hospital server: sign-in, clients, connection test.
#include "tests/support/serverfixture.h"

#include "platform/runtime/exceptions.h"
#include "webapi/apiconfig.h"
#include "webapi/fulltypename.h"

#include <QSignalSpy>
#include <QTest>

using namespace TornelAppsDoctorWebApi;

namespace {

// The runtime class name that session log entries are filed under and that FullTypeName must
// return.
const QString SessionTypeName = QStringLiteral("TornelAppsDoctorWebApi::ApiSession");

// Reads a header that the in-process server recorded, as a QString for Qt comparisons.
QString Header(const Hospital::RecordedRequest &request, const char *name)
{
    return QString::fromStdString(request.Header(name));
}

} // namespace

class TestApiSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets its own server, session and record of what the session sends to the remote
    // log. Several tests expect that record to stay empty.
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        m_log = m_fixture->RecordRemoteLog();
    }
    // The fixture is dropped after each test, so the next test starts with a new server and a new
    // session.
    void cleanup() { m_fixture.reset(); }

    // A good sign-in returns 0 and sends exactly one request: a form POST to /token. Its five
    // fields are compared in order, and the client id and secret of the default server config are
    // sent as Basic credentials. Success logs nothing.
    void passwordGrantPostsFiveFieldsInOrderWithBasicHeader()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        QVERIFY(m_fixture->session->IsAuthenticated());
        QCOMPARE(m_fixture->session->CurrentUserClaim(), QStringLiteral("doctor"));

        const auto requests = m_fixture->server.Journal().Requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].method, std::string("POST"));
        QCOMPARE(requests[0].target, std::string("/token"));
        const Hospital::NameValueList expected{{"grant_type", "password"}, {"username", "doctor"},
                                               {"password", "demo1234"}, {"dev", "device-1"},
                                               {"tag", "doctors-app"}};
        QVERIFY(requests[0].form == expected);
        const Hospital::ServerConfig config;
        QCOMPARE(Header(requests[0], "Authorization"),
                 "Basic " + QByteArray::fromStdString(config.clientId + ":" + config.clientSecret).toBase64());
        QVERIFY(m_log->entries.isEmpty());
    }

    // Two refusals from the server, one per row: a wrong user password, and a wrong client secret
    // with the right password.
    void refusedSignInFaultsWithOneErrorEntry_data()
    {
        QTest::addColumn<QString>("clientSecret");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password (400)") << QString::fromStdString(Hospital::ServerConfig().clientSecret)
                                              << QStringLiteral("wrong-pass");
        QTest::newRow("wrong client secret (401)") << QStringLiteral("wrong-secret") << QStringLiteral("demo1234");
    }
    void refusedSignInFaultsWithOneErrorEntry()
    {
        QFETCH(QString, clientSecret);
        QFETCH(QString, password);
        auto &session = *m_fixture->session;
        // Configured by hand so that the row's client secret is used instead of the fixture's.
        session.Configure(m_fixture->BaseUrl(), QString::fromStdString(Hospital::ServerConfig().clientId), clientSecret);
        WebApis::ShareModels::LoginCredentials credentials{};
        credentials.UserName = QStringLiteral("doctor");
        credentials.Password = password;
        QString message;
        try {
            WaitFor(session.Login(credentials, QStringLiteral("device-1")));
            QFAIL("the sign-in did not fault");
        } catch (const Runtime::Exception &error) {
            // The fault is a plain Runtime::Exception and not a subclass, as TypeName shows.
            QCOMPARE(error.TypeName(), QStringLiteral("Runtime::Exception"));
            message = error.Message();
        }
        QVERIFY(!session.IsAuthenticated());
        // Exactly one error entry is logged, under the session's class name and with the very
        // message thrown. Neither the password nor the secret may appear in it.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].level, QStringLiteral("error"));
        QCOMPARE(m_log->entries[0].first, SessionTypeName);
        QCOMPARE(m_log->entries[0].second, message);
        QVERIFY(!message.contains(password) && !message.contains(clientSecret));
    }

    // A refused sign-in leaves the earlier token in place: the session stays authenticated and the
    // client's Authorization header is unchanged.
    void failedSignInKeepsTheEarlierToken()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        const QString bearer = QString::fromLatin1(m_fixture->session->GetHttpClient()->DefaultHeader("Authorization"));
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, m_fixture->SignIn(QStringLiteral("wrong-pass")));
        QVERIFY(m_fixture->session->IsAuthenticated());
        QCOMPARE(QString::fromLatin1(m_fixture->session->GetHttpClient()->DefaultHeader("Authorization")), bearer);
    }

    // Each sign-in is told from the others, so that whoever learns late that the server
    // refused one can tell whether it is still the one held.
    void eachSignInHasAnIdOfItsOwn()
    {
        auto &session = *m_fixture->session;
        // The id is 0 before any sign-in. Each successful sign-in gives a new non-zero id, and a
        // refused one keeps the old id.
        QCOMPARE(session.SignInId(), quint64(0));
        QCOMPARE(m_fixture->SignIn(), 0);
        const quint64 first = session.SignInId();
        QVERIFY(first != 0);
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, m_fixture->SignIn(QStringLiteral("wrong-pass")));
        QCOMPARE(session.SignInId(), first);
        QCOMPARE(m_fixture->SignIn(), 0);
        const quint64 second = session.SignInId();
        QVERIFY(second != 0 && second != first);
        // Nobody is signed in on another server, nor after signing out.
        ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://other.example/"));
        // Pointing the API config at another server makes the id read 0. Pointing it back brings
        // the same id again, so the id is hidden, not dropped.
        QCOMPARE(session.SignInId(), quint64(0));
        ApiConfig::Instance().SetBaseUrl(m_fixture->BaseUrl());
        QCOMPARE(session.SignInId(), second);
        session.Logout();
        // Signing out resets the id to 0.
        QCOMPARE(session.SignInId(), quint64(0));
    }

    // Only the newest sign-in stores its answer: one that a later sign-in or a sign-out
    // overtook while its answer was on the way stores nothing, and the newer token stays.
    void onlyTheNewestSignInStoresItsAnswer_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("another user signed in") << "sign-in";
        QTest::newRow("signed out") << "sign-out";
    }
    void onlyTheNewestSignInStoresItsAnswer()
    {
        QFETCH(QString, meanwhile);
        auto &session = *m_fixture->session;
        // The server holds the next /token request, once, without answering, so the sign-in below
        // waits for its answer.
        m_fixture->server.Switches().Set("/token", {.stall = true, .once = true});
        const Hospital::ServerConfig config;
        session.Configure(m_fixture->BaseUrl(), QString::fromStdString(config.clientId),
                          QString::fromStdString(config.clientSecret));
        WebApis::ShareModels::LoginCredentials doctor;
        doctor.UserName = QStringLiteral("doctor");
        doctor.Password = QStringLiteral("demo1234");
        // The task is started and kept but not awaited, so its answer comes only after the
        // switches are cleared.
        QCoro::Task<int> late = session.Login(doctor, QStringLiteral("device-1"));
        // Waits until the server actually holds the request, so the next step happens while the
        // first answer is still outstanding.
        QTRY_COMPARE(m_fixture->server.Switches().Stalled(), 1);

        if (meanwhile == u"sign-in") {
            WebApis::ShareModels::LoginCredentials ward;
            ward.UserName = QStringLiteral("ward");
            ward.Password = QStringLiteral("demo1234");
            QCOMPARE(WaitFor(session.Login(ward, QStringLiteral("device-1"))), 0);
        } else {
            session.Logout();
        }
        // Captures the state after the newer step, to show that the late answer changes none of
        // it.
        const SignInRecord before = session.LastSignIn();
        const quint64 signIn = session.SignInId();
        // Clearing the switches releases the held request, and the late sign-in now gets its
        // answer.
        m_fixture->server.Switches().Clear();

        // The overtaken sign-in returns -1. It keeps the current id, last sign-in and user claim,
        // and logs nothing.
        QCOMPARE(WaitFor(std::move(late)), -1);
        QCOMPARE(session.SignInId(), signIn);
        QCOMPARE(session.LastSignIn().user, before.user);
        QCOMPARE(session.CurrentUserClaim(), meanwhile == u"sign-in" ? QStringLiteral("ward")
                                                                    : QString::fromLatin1(ApiSession::AnonymousUserText));
        QVERIFY(m_log->entries.isEmpty());
    }

    // A sign-in taken back (a later step of it failed, or the doctor left it) leaves nothing:
    // no token, and the sign-in before it is the last one again, also when a sign-out came
    // first. One that a newer sign-in replaced is not the session's to take back any more.
    void takenBackSignInLeavesNothing_data()
    {
        // heldUser is null where nobody should be signed in afterwards; lastUser is the user
        // LastSignIn names. The none row passes id 0, which matches no sign-in made here, so ward
        // stays signed in and stays the last sign-in.
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("heldUser");
        QTest::addColumn<QString>("lastUser");
        QTest::newRow("the one held") << "held" << QString() << "doctor";
        QTest::newRow("one a newer sign-in replaced") << "replaced" << "doctor" << "doctor";
        QTest::newRow("one signed out since") << "signed out" << QString() << "doctor";
        QTest::newRow("none") << "none" << "ward" << "ward";
    }
    void takenBackSignInLeavesNothing()
    {
        QFETCH(QString, taken);
        QFETCH(QString, heldUser);
        QFETCH(QString, lastUser);
        auto &session = *m_fixture->session;
        // Counts announced sign-outs; a sign-in that replaces another is not announced.
        QSignalSpy ended(&session, &IApiSession::SignInEnded);
        // Doctor signs in and out, then ward signs in. Ward's id is the one taken back, and
        // doctor's is the earlier sign-in to fall back to.
        QCOMPARE(m_fixture->SignIn(), 0);
        session.Logout();
        WebApis::ShareModels::LoginCredentials ward;
        ward.UserName = QStringLiteral("ward");
        ward.Password = QStringLiteral("demo1234");
        QCOMPARE(WaitFor(session.Login(ward, QStringLiteral("device-1"))), 0);
        const quint64 wardSignIn = session.SignInId();
        // In the replaced row, doctor signs in again over ward; in the signed-out row, ward signs
        // out first.
        if (taken == u"replaced")
            QCOMPARE(m_fixture->SignIn(), 0);
        else if (taken == u"signed out")
            session.Logout();

        session.TakeBackSignIn(taken == u"none" ? 0 : wardSignIn);

        QCOMPARE(session.IsAuthenticated(), !heldUser.isNull());
        if (!heldUser.isNull())
            QCOMPARE(session.CurrentUserClaim(), heldUser);
        QCOMPARE(session.LastSignIn().user, lastUser);
        // Only the sign-outs are announced: the one after doctor's first sign-in, plus ward's in
        // the signed-out row. Taking back adds none.
        QCOMPARE(ended.count(), taken == u"signed out" ? 2 : 1);
    }

    void signInNeedsAnAbsoluteAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("null") << QString();
        QTest::newRow("empty") << QString("");
        QTest::newRow("relative") << QStringLiteral("server/");
    }
    // A null, empty or relative base address fails the login before any request reaches the
    // server, and nothing is logged.
    void signInNeedsAnAbsoluteAddress()
    {
        QFETCH(QString, address);
        m_fixture->session->Configure(address, QStringLiteral("id"), QStringLiteral("secret"));
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception,
                                 WaitFor(m_fixture->session->Login({}, QStringLiteral("device-1"))));
        QVERIFY(m_fixture->server.Journal().Requests().empty());
        QVERIFY(m_log->entries.isEmpty());
    }

    // The latest sign-in outlives its token: whose the pages still shown are, and where. Every
    // sign-out is announced, also one with no token to drop (another address was saved).
    void lastSignInOutlivesItsToken()
    {
        auto &session = *m_fixture->session;
        QSignalSpy ended(&session, &IApiSession::SignInEnded);
        // LastSignIn is empty before anyone signs in.
        QVERIFY(session.LastSignIn().user.isEmpty());
        QCOMPARE(m_fixture->SignIn(), 0);
        WebApis::ShareModels::LoginCredentials ward;
        ward.UserName = QStringLiteral("ward");
        ward.Password = QStringLiteral("demo1234");
        QCOMPARE(WaitFor(session.Login(ward, QStringLiteral("device-1"))), 0);
        // Switching from doctor to ward by signing in again ends no sign-in, so nothing is
        // announced yet.
        QCOMPARE(ended.count(), 0);

        session.Logout();
        QCOMPARE(ended.count(), 1);
        // A refused sign-in after signing out does not become the last sign-in. The second Logout
        // has no token to drop, yet it is still announced.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, m_fixture->SignIn(QStringLiteral("wrong-pass")));
        session.Logout();

        QCOMPARE(ended.count(), 2);
        // Ward's user name, user claim and the fixture's address stay the last sign-in after the
        // token is gone.
        const SignInRecord last = session.LastSignIn();
        QCOMPARE(last.userName, QStringLiteral("ward"));
        QCOMPARE(last.user, QStringLiteral("ward"));
        QCOMPARE(last.address, m_fixture->BaseUrl());
    }

    // Pages go back only to the user and server they were read from: one server spelt in two
    // ways is one server; whatever may name another account or server is not the same.
    void sameUserAndServer_data()
    {
        // Each row pairs two records. The address may differ in spelling (case of scheme and host,
        // final slash, dot segments, the scheme's default port) and still match. Any other user
        // spelling, port, scheme or path, including the case of the path, makes it another. An
        // empty address or an empty user never matches, even on both sides.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("otherAddress");
        QTest::addColumn<bool>("same");
        const QString doctor = QStringLiteral("doctor");
        const QString address = QStringLiteral("http://ward.example:5080/app/");
        QTest::newRow("as it was") << doctor << address << doctor << address << true;
        QTest::newRow("scheme and host in capitals") << doctor << address << doctor << "HTTP://WARD.Example:5080/app/"
                                                     << true;
        QTest::newRow("without the final slash") << doctor << address << doctor << "http://ward.example:5080/app" << true;
        QTest::newRow("dot segments") << doctor << address << doctor << "http://ward.example:5080/app/./x/../" << true;
        QTest::newRow("http, port 80 spelt out") << doctor << "http://ward.example/" << doctor << "http://ward.example:80/"
                                                 << true;
        QTest::newRow("https, port 443 spelt out") << doctor << "https://ward.example/" << doctor
                                                   << "https://ward.example:443/" << true;
        QTest::newRow("another user") << doctor << address << "ward" << address << false;
        QTest::newRow("the user in capitals") << doctor << address << "Doctor" << address << false;
        QTest::newRow("another port") << doctor << address << doctor << "http://ward.example:5081/app/" << false;
        QTest::newRow("https, port 80") << doctor << "https://ward.example/" << doctor << "https://ward.example:80/" << false;
        QTest::newRow("https instead of http") << doctor << address << doctor << "https://ward.example:5080/app/" << false;
        QTest::newRow("another folder") << doctor << address << doctor << "http://ward.example:5080/" << false;
        QTest::newRow("the folder in capitals") << doctor << address << doctor << "http://ward.example:5080/App/" << false;
        QTest::newRow("no address") << doctor << QString() << doctor << QString() << false;
        QTest::newRow("nobody signed in") << QString() << address << QString() << address << false;
    }
    void sameUserAndServer()
    {
        QFETCH(QString, user);
        QFETCH(QString, address);
        QFETCH(QString, otherUser);
        QFETCH(QString, otherAddress);
        QFETCH(bool, same);
        // The records take the same text for user name and user claim, so only the row's user and
        // address vary.
        const SignInRecord first{user, user, address};
        const SignInRecord second{otherUser, otherUser, otherAddress};

        // Checked both ways, so the comparison must give the same answer in either direction.
        QCOMPARE(first.IsSameUserAndServer(second), same);
        QCOMPARE(second.IsSameUserAndServer(first), same);
    }

    void clientsExistOnlyWhileSignedIn()
    {
        auto &session = *m_fixture->session;
        // No HTTP client exists before sign-in.
        QVERIFY(!session.GetHttpClient());
        QCOMPARE(m_fixture->SignIn(), 0);
        // Configuring again (as the login screen does before every attempt) does not sign out.
        session.Configure(m_fixture->BaseUrl(), QStringLiteral("id"), QStringLiteral("secret"));
        // The client survives configuring again and goes only with Logout, which also turns the
        // user claim into the anonymous text.
        QVERIFY(session.GetHttpClient());
        session.Logout();
        QVERIFY(!session.IsAuthenticated());
        QVERIFY(!session.GetHttpClient());
        QCOMPARE(session.CurrentUserClaim(), QString::fromLatin1(ApiSession::AnonymousUserText));
        QVERIFY(m_log->entries.isEmpty());
    }

    // A token belongs to the server that issued it: while the client's address names another
    // server, nobody is signed in and no client carries the token there.
    void tokenServesOnlyItsServer()
    {
        auto &session = *m_fixture->session;
        QCOMPARE(m_fixture->SignIn(), 0);
        // Another host, a folder below the base address, and the base address without its final
        // slash all count as other servers for the token.
        for (const QString &other : {QStringLiteral("http://other.example/"), m_fixture->BaseUrl() + "app/",
                                     m_fixture->BaseUrl().chopped(1)}) {
            ApiConfig::Instance().SetBaseUrl(other);
            QVERIFY2(!session.IsAuthenticated(), qPrintable(other));
            QVERIFY(!session.GetHttpClient());
            QCOMPARE(session.CurrentUserClaim(), QString::fromLatin1(ApiSession::AnonymousUserText));
        }
        // Setting the address back restores the same sign-in and a client, without a new sign-in.
        ApiConfig::Instance().SetBaseUrl(m_fixture->BaseUrl());
        QVERIFY(session.IsAuthenticated());
        QVERIFY(session.GetHttpClient());
    }

    // A client from the session sends the bearer token, which the server maps to a user. It also
    // asks for JSON and sends If-Modified-Since as a GMT date.
    void clientCarriesBearerAcceptAndIfModifiedSince()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        const auto client = m_fixture->session->GetHttpClient();
        const HttpResponse response = WaitFor(client->GetAsync(m_fixture->BaseUrl() + "api/info"));
        QCOMPARE(response.StatusCode, 200);

        const auto request = m_fixture->server.Journal().Requests().back();
        const QString authorization = Header(request, "Authorization");
        QVERIFY(authorization.startsWith(QStringLiteral("Bearer ")));
        QVERIFY(!m_fixture->server.Tokens().UserOfBearer(authorization.toStdString()).empty());
        QCOMPARE(Header(request, "Accept"), QStringLiteral("application/json"));
        const QString since = Header(request, "If-Modified-Since");
        // The C locale is used so that the English day and month names in the header parse.
        QVERIFY(QLocale::c().toDateTime(since, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).isValid());
    }

    void connectionTestReadsServerInformation()
    {
        // The outcome is set to Failed first, so reading Answered afterwards proves that this call
        // set it.
        m_fixture->session->SetLastReadOutcome(ReadOutcome::Failed);
        const auto info = WaitFor(m_fixture->session->TestServerAsync(m_fixture->BaseUrl()));
        QVERIFY(info);
        QCOMPARE(m_fixture->session->LastReadOutcome(), ReadOutcome::Answered);
        QCOMPARE(info->Version, QStringLiteral("4.2.0"));
        const auto request = m_fixture->server.Journal().Requests().back();
        QCOMPARE(request.target, std::string("/api/info"));
        // The connection test needs no sign-in: it sends no Authorization header, yet it still
        // sends If-Modified-Since.
        QVERIFY(request.Header("Authorization").empty());
        QVERIFY(!request.Header("If-Modified-Since").empty());
    }

    void connectionTestOfAWrongAddressGivesNullAndOneEntry_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("status"); // what the server answered; 0: nothing was sent
        // Only the first row reaches the server; the others lack an absolute http address and are
        // refused before anything is sent.
        QTest::newRow("answers 404") << "http://127.0.0.1:%1/missing/" << 404;
        QTest::newRow("relative: no scheme") << "127.0.0.1:%1/" << 0;
        QTest::newRow("host name taken for a scheme") << "localhost:%1/" << 0;
        QTest::newRow("not http") << "ftp://127.0.0.1:%1/" << 0;
        QTest::newRow("a local file") << "file:///tmp/%1/" << 0;
    }
    void connectionTestOfAWrongAddressGivesNullAndOneEntry()
    {
        QFETCH(QString, address);
        QFETCH(int, status);
        // %1 is filled with the port of this test's server.
        const auto info = WaitFor(m_fixture->session->TestServerAsync(address.arg(m_fixture->server.Port())));
        QVERIFY(!info);
        QCOMPARE(m_fixture->session->LastReadOutcome(), ReadOutcome::Failed);
        const auto requests = m_fixture->server.Journal().Requests();
        // With no request journaled the expected status is 0; otherwise the last request's status
        // must match, which is 404 here.
        QCOMPARE(requests.empty() ? 0 : requests.back().status, status);
        // Each wrong address gives a null result, a Failed outcome and exactly one error entry
        // under the session's class name.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].level, QStringLiteral("error"));
        QCOMPARE(m_log->entries[0].first, SessionTypeName);
    }

    // An unreachable server is handled unlike a wrong address: the call throws
    // HttpRequestException and logs nothing, though the outcome still becomes Failed.
    void connectionTestOfAnUnreachableServerFaults()
    {
        const QString address = m_fixture->BaseUrl();
        m_fixture->server.Stop();
        QVERIFY_THROWS_EXCEPTION(Runtime::HttpRequestException,
                                 WaitFor(m_fixture->session->TestServerAsync(address)));
        QVERIFY(m_log->entries.isEmpty());
        QCOMPARE(m_fixture->session->LastReadOutcome(), ReadOutcome::Failed);
    }

    // Asking before sign-in faults. After sign-in, the claim is compared case-sensitively, so
    // Doctor does not match doctor.
    void userClaimComparison()
    {
        auto &session = *m_fixture->session;
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, WaitFor(session.MatchesCurrentUserAsync("doctor")));
        QCOMPARE(m_fixture->SignIn(), 0);
        QVERIFY(WaitFor(session.MatchesCurrentUserAsync("doctor")));
        QVERIFY(!WaitFor(session.MatchesCurrentUserAsync("Doctor")));
    }

    void fullTypeNameIsTheRuntimeClass()
    {
        // Even through the interface reference, the name is that of the runtime class ApiSession.
        const IApiSession &contract = *m_fixture->session;
        QCOMPARE(FullTypeName(contract), SessionTypeName);
    }

private:
    // Recreated in init for each test.
    std::unique_ptr<ServerFixture> m_fixture;
    // The remote log entries recorded since init, for the tests that count them.
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestApiSession)
#include "tst_apisession.moc"
