// SPDX-License-Identifier: MIT
// The OAuth 2 client: grant forms as the token endpoint receives them, Merge, URL builders,
// the Basic value and the token reply lookups.
#include "tests/support/serverfixture.h"

#include "platform/runtime/exceptions.h"
#include "webapi/basicauthenticationvalue.h"
#include "webapi/oauthtokenclient.h"

#include <QTest>

using namespace TornelAppsDoctorWebApi;

using Grant = std::function<QCoro::Task<std::shared_ptr<TokenResponse>>(OAuthTokenClient &)>;
// Tests OAuthTokenClient. The grant methods are posted to a token endpoint on a per-test server
// fixture, and FormText renders the form the server parsed so a row can state it as one string.
// Grant wraps one request method as a callable taking the client, so the grant methods can share a
// single data-driven test. Together with ClientCredentialStyle it is registered as a metatype to
// serve as a column. The remaining tests call the client without a server. They cover Merge, the
// authorize-URL builders, the Basic header value and the TokenResponse lookups over raw JSON,
// including replies that must be refused.
Q_DECLARE_METATYPE(Grant)
Q_DECLARE_METATYPE(ClientCredentialStyle)

namespace {

// Joins the parsed fields as key=value with '&', in the order the list holds them and without
// encoding, so rows show decoded values. For example, the secret "cs+&" appears as
// client_secret=cs+& only if the client encoded it and the server decoded it back.
QString FormText(const Hospital::NameValueList &form)
{
    QStringList pairs;
    for (const auto &[key, value] : form)
        pairs.append(QString::fromStdString(key + "=" + value));
    return pairs.join(QLatin1Char('&'));
}

// The username key collides with the field a password grant sets itself. The rows expect the
// explicit username to win and only extra=1 to be appended.
const FormFields Extras{{"username", "ignored"}, {"extra", "1"}};

} // namespace

class TestOAuthTokenClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
    }
    void cleanup() { m_fixture.reset(); }

    // Each grant is posted to the real endpoint; the server's journal shows what arrived.
    void grantForms_data()
    {
        QTest::addColumn<ClientCredentialStyle>("style");
        QTest::addColumn<Grant>("grant");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("basicHeader");

        const auto basic = ClientCredentialStyle::BasicHeader;
        // A null scope and the blank scope of the next row both leave the scope field out of the
        // form.
        QTest::newRow("password, null scope")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestPasswordTokenAsync("u", "p w", "d", "t", {}, {}); })
            << "grant_type=password&username=u&password=p w&dev=d&tag=t" << true;
        QTest::newRow("password, blank scope")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestPasswordTokenAsync("u", "p", "d", "t", "  ", {}); })
            << "grant_type=password&username=u&password=p&dev=d&tag=t" << true;
        QTest::newRow("password, scope and extras")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestPasswordTokenAsync("u", "p", "d", "t", "all", Extras); })
            << "grant_type=password&username=u&password=p&dev=d&tag=t&scope=all&extra=1" << true;
        // With FormValues the id and secret travel in the body, and the row expects no
        // Authorization header.
        QTest::newRow("password, form credentials")
            << ClientCredentialStyle::FormValues
            << Grant([](OAuthTokenClient &c) { return c.RequestPasswordTokenAsync("u", "p", "d", "t", {}, {}); })
            << "grant_type=password&username=u&password=p&dev=d&tag=t&client_id=cid&client_secret=cs+&" << false;
        // With style None no credentials are sent, and redirect_uri is still sent, empty, even
        // when it was given as null.
        QTest::newRow("authorization code, null redirect")
            << ClientCredentialStyle::None
            << Grant([](OAuthTokenClient &c) { return c.RequestAuthorizationCodeAsync("abc", {}, {}); })
            << "grant_type=authorization_code&code=abc&redirect_uri=" << false;
        QTest::newRow("refresh token")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestRefreshTokenAsync("r", {}); })
            << "grant_type=refresh_token&refresh_token=r" << true;
        QTest::newRow("client credentials")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestClientCredentialsAsync("s", {}); })
            << "grant_type=client_credentials&scope=s" << true;
        QTest::newRow("assertion")
            << basic << Grant([](OAuthTokenClient &c) { return c.RequestAssertionAsync("urn:x", "a", {}, {}); })
            << "grant_type=urn:x&assertion=a" << true;
    }
    void grantForms()
    {
        QFETCH(ClientCredentialStyle, style);
        QFETCH(Grant, grant);
        // The '+' and '&' in the secret would read as a space and a separator if sent raw, so the
        // expected form and header both check the client's encoding.
        OAuthTokenClient client(QUrl(m_fixture->BaseUrl() + "token"), "cid", "cs+&", style);
        try {
            // The grant's outcome is ignored; only the request the server recorded is compared.
            WaitFor(grant(client));
        } catch (const Runtime::Exception &) {
            // The server refuses these made-up credentials; only the request matters here.
        }
        const auto requests = m_fixture->server.Journal().Requests();
        // The refusal produces exactly one recorded request per grant.
        QCOMPARE(requests.size(), size_t(1));
        QTEST(FormText(requests[0].form), "form");
        QCOMPARE(requests[0].Header("Content-Type"), std::string("application/x-www-form-urlencoded"));
        QFETCH(bool, basicHeader);
        // The Basic value is Base64 of the raw "cid:cs+&", not of its form-encoded text. Where no
        // header is expected, Header yields an empty string.
        QCOMPARE(requests[0].Header("Authorization"),
                 basicHeader ? "Basic " + QByteArray("cid:cs+&").toBase64().toStdString() : std::string());
    }

    void refusedGrantFaultsWithAGeneralFailure()
    {
        OAuthTokenClient client(QUrl(m_fixture->BaseUrl() + "token"), "wrong", "wrong", ClientCredentialStyle::BasicHeader);
        try {
            WaitFor(client.RequestPasswordTokenAsync("doctor", "demo1234", "d", "t", {}, {}));
            QFAIL("no failure");
        } catch (const Runtime::Exception &error) {
            // The refusal surfaces as the general Runtime::Exception rather than a subtype, and
            // its message carries the 401 status.
            QCOMPARE(error.TypeName(), QStringLiteral("Runtime::Exception"));
            QVERIFY(error.Message().contains(QStringLiteral("401")));
        }
    }

    void mergeKeepsExplicitValues()
    {
        const OAuthTokenClient client(QUrl("http://127.0.0.1/token"));
        const FormFields form{{"grant_type", "password"}, {"username", "u"}};
        // With no extras, Merge returns the form unchanged.
        QVERIFY(client.Merge(form, std::nullopt) == form);
        const FormFields expected{{"grant_type", "password"}, {"username", "u"}, {"extra", "1"}};
        QVERIFY(client.Merge(form, Extras) == expected);

        const OAuthTokenClient withForm(QUrl("http://127.0.0.1/token"), "id", "s", ClientCredentialStyle::FormValues);
        // A FormValues client throws when the form already holds client_id, a field that style
        // supplies itself, as the form-credentials row shows.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, withForm.Merge({{"client_id", "x"}}, std::nullopt));
    }

    void authorizeUrls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        const OAuthTokenClient client(QUrl("https://h/authorize"));
        // Unlike form encoding, the space in the scope becomes %20 here. Every ':', '/', '?' and
        // '=' of the redirect is escaped. Extra fields come last, after client_id, response_type,
        // scope and redirect_uri.
        QTest::newRow("code flow") << client.CreateCodeFlowUrl("app", "app://cb?x=1", "a b", {}, FormFields{{"k", "v"}})
                                   << "https://h/authorize?client_id=app&response_type=code&scope=a%20b"
                                      "&redirect_uri=app%3A%2F%2Fcb%3Fx%3D1&k=v";
        // The null redirect and the blank scope " " are both left out, and the state follows
        // response_type.
        QTest::newRow("implicit flow") << client.CreateImplicitFlowUrl("app", {}, " ", "s1", {})
                                       << "https://h/authorize?client_id=app&response_type=token&state=s1";
    }
    void authorizeUrls()
    {
        QFETCH(QString, url);
        QTEST(url, "expected");
    }

    void authorizeUrlRefusesFormCredentials()
    {
        const OAuthTokenClient client(QUrl("https://h/authorize"), "id", "s", ClientCredentialStyle::FormValues);
        // A client whose credentials go in forms refuses to build an authorize URL.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, client.CreateCodeFlowUrl("id", {}, {}, {}, {}));
    }

    void basicValue_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QByteArray>("header");
        // An empty secret still yields a value. The non-ASCII row computes its expectation with
        // toBase64 over the encoded id, colon and secret.
        QTest::newRow("empty secret") << "app" << "" << QByteArray("Basic YXBwOg==");
        QTest::newRow("non-ASCII") << "ä" << "ß" << "Basic " + QByteArray("\xc3\xa4:\xc3\x9f").toBase64();
    }
    void basicValue()
    {
        QFETCH(QString, id);
        QFETCH(QString, secret);
        QTEST(BasicAuthenticationValue(id, secret).HeaderValue(), "header");
    }

    void tokenReplyLookups_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<qint64>("expiresIn");
        QTest::addColumn<QString>("accessToken");
        QTest::newRow("number") << R"({"access_token":"t","expires_in":3600})" << qint64(3600) << "t";
        // expires_in is read whether it is a JSON number or digits as text; a missing access_token
        // stays a null QString.
        QTest::newRow("digits as text") << R"({"expires_in":"120"})" << qint64(120) << QString();
        QTest::newRow("absent") << "{}" << qint64(0) << QString();
        // Text that is not a whole number gives 0 instead of failing the lookup.
        QTest::newRow("not whole") << R"({"expires_in":"soon"})" << qint64(0) << QString();
    }
    void tokenReplyLookups()
    {
        QFETCH(QString, raw);
        const TokenResponse reply(raw);
        QCOMPARE(reply.Raw(), raw);
        QTEST(reply.ExpiresIn(), "expiresIn");
        QFETCH(QString, accessToken);
        QCOMPARE(reply.AccessToken(), accessToken);
        // Comparing isNull separately tells an absent token from an empty one, which the value
        // comparison alone would not.
        QCOMPARE(reply.AccessToken().isNull(), accessToken.isNull());
    }

    void tokenReplyMustBeAnObject()
    {
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, TokenResponse(QStringLiteral("[1]")));
        // A JSON array and text that is not JSON both fail construction.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, TokenResponse(QStringLiteral("<html>")));
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestOAuthTokenClient)
#include "tst_oauthtokenclient.moc"
