// SPDX-License-Identifier: MIT
// The hospital server seen from a plain HTTP client: token endpoint, bearer check, log routes.
#include "server/hospitalserver.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

using Hospital::HospitalServer;

namespace {

// An HTTP Basic authorization value: id and secret joined by a colon and Base64-encoded.
std::string Basic(const std::string &id, const std::string &secret)
{
    return "Basic " + QByteArray::fromStdString(id + ":" + secret).toBase64().toStdString();
}

// Standard Base64 with padding, then percent-encoded so '+', '/' and '=' fit into one path
// segment.
std::string Base64Url(const std::string &text)
{
    return QUrl::toPercentEncoding(QByteArray::fromStdString(text).toBase64()).toStdString();
}

} // namespace

class TestHospitalServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Default configuration; each test function gets a new server and client.
        m_server = std::make_unique<HospitalServer>();
        QVERIFY(m_server->Start());
        m_client = std::make_unique<httplib::Client>(Hospital::ServerConfig::Host, m_server->Port());
    }
    void cleanup()
    {
        m_client.reset();
        m_server.reset();
    }

    void listensOnAnEphemeralLoopbackPort()
    {
        QVERIFY(m_server->Port() > 0);
        // The loopback host with the chosen port and a trailing slash.
        QCOMPARE(m_server->BaseUrl(), "http://127.0.0.1:" + std::to_string(m_server->Port()) + "/");
    }

    void tokenEndpoint_data()
    {
        QTest::addColumn<QByteArray>("authorization");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("error");

        const Hospital::ServerConfig config;
        // The configured client credentials; all rows but the last two present them.
        const QByteArray good = QByteArray::fromStdString(Basic(config.clientId, config.clientSecret));
        // doctor with demo1234 is the only sign-in expected to succeed.
        QTest::newRow("signed in") << good << QByteArray("grant_type=password&username=doctor&password=demo1234") << 200
                                   << QByteArray();
        QTest::newRow("wrong password") << good << QByteArray("grant_type=password&username=doctor&password=x") << 400
                                        << QByteArray("invalid_grant");
        // An unknown user gets the same invalid_grant as a wrong password.
        QTest::newRow("unknown user") << good << QByteArray("grant_type=password&username=nurse&password=demo1234")
                                      << 400 << QByteArray("invalid_grant");
        QTest::newRow("other grant") << good << QByteArray("grant_type=client_credentials") << 400
                                     << QByteArray("unsupported_grant_type");
        // A wrong client secret gets 401 and invalid_client, as does a request with no client at
        // all.
        QTest::newRow("wrong secret") << QByteArray::fromStdString(Basic(config.clientId, "nope"))
                                      << QByteArray("grant_type=password&username=doctor&password=demo1234") << 401
                                      << QByteArray("invalid_client");
        QTest::newRow("no client") << QByteArray() << QByteArray("grant_type=password&username=doctor&password=demo1234")
                                   << 401 << QByteArray("invalid_client");
    }
    void tokenEndpoint()
    {
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, form);
        httplib::Headers headers;
        // The no client row sends no Authorization header at all, not an empty one.
        if (!authorization.isEmpty())
            headers.emplace("Authorization", authorization.toStdString());
        const auto reply = m_client->Post("/token", headers, form.toStdString(), "application/x-www-form-urlencoded");
        QVERIFY(reply);
        // QTEST compares against the row's status column without a QFETCH.
        QTEST(reply->status, "status");
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
        QFETCH(QByteArray, error);
        if (error.isEmpty()) {
            // Success carries a non-empty access token, type bearer, a 3600-second lifetime and
            // the user's name.
            QVERIFY(!json.value("access_token").toString().isEmpty());
            QCOMPARE(json.value("token_type").toString(), QStringLiteral("bearer"));
            QCOMPARE(json.value("expires_in").toInt(), 3600);
            QCOMPARE(json.value("user_name").toString(), QStringLiteral("doctor"));
        } else {
            QCOMPARE(json.value("error").toString().toLatin1(), error);
        }
    }

    // A token is accepted for the expires_in its reply announced, and not after the server
    // has ended it; a new sign-in gives one that works.
    void tokensEnd_data()
    {
        QTest::addColumn<int>("lifetime");
        QTest::addColumn<bool>("endAll");
        QTest::addColumn<int>("status");
        QTest::newRow("within its lifetime") << 3600 << false << 200;
        // A lifetime of 0 seconds: the token is already over when first used.
        QTest::newRow("lifetime over") << 0 << false << 401;
        QTest::newRow("ended by the server") << 3600 << true << 401;
    }
    void tokensEnd()
    {
        QFETCH(int, lifetime);
        QFETCH(bool, endAll);
        QFETCH(int, status);
        Hospital::ServerConfig config;
        // A server of its own per row, so the token lifetime can be set.
        config.tokenLifetime = std::chrono::seconds(lifetime);
        HospitalServer server(config);
        QVERIFY(server.Start());
        httplib::Client client(Hospital::ServerConfig::Host, server.Port());
        auto signIn = [&] {
            const auto reply = client.Post("/token", {{"Authorization", Basic(config.clientId, config.clientSecret)}},
                                           "grant_type=password&username=doctor&password=demo1234",
                                           "application/x-www-form-urlencoded");
            return QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
        };
        const QJsonObject token = signIn();
        // toInt(-1) makes a missing expires_in fail even in the 0-second row, where the default 0
        // would wrongly match.
        QCOMPARE(token.value("expires_in").toInt(-1), lifetime);
        if (endAll)
            server.Tokens().EndAll();
        const httplib::Headers bearer{{"Authorization", "Bearer " + token.value("access_token").toString().toStdString()}};
        QCOMPARE(client.Get("/api/users/current", bearer)->status, status);
        if (endAll) {
            const httplib::Headers again{{"Authorization", "Bearer " + signIn().value("access_token").toString().toStdString()}};
            QCOMPARE(client.Get("/api/users/current", again)->status, 200);
        }
    }

    // Started again after a stop, the server takes the same port; its tokens stay valid.
    void startsAgainOnTheSamePort()
    {
        const int port = m_server->Port();
        const std::string bearer = "Bearer " + m_server->Tokens().Issue("doctor");
        m_server->Stop();
        // While stopped, nothing listens on the port, so the client gets no result.
        QVERIFY(!httplib::Client(Hospital::ServerConfig::Host, port).Get("/api/info"));
        QVERIFY(m_server->Start());
        // The same port is taken again, and the token issued before the stop still authenticates.
        QCOMPARE(m_server->Port(), port);
        httplib::Client client(Hospital::ServerConfig::Host, port);
        QCOMPARE(client.Get("/api/users/current", {{"Authorization", bearer}})->status, 200);
    }

    void logRoutesNeedAnIssuedBearerToken()
    {
        const std::string path = "/api/log/info/" + Base64Url("a") + "/" + Base64Url("b");
        // Neither a missing nor a forged bearer gets through, and neither adds a log entry.
        QCOMPARE(m_client->Post(path)->status, 401);
        QCOMPARE(m_client->Post(path, {{"Authorization", "Bearer forged"}}, "", "text/plain")->status, 401);
        QVERIFY(m_server->Journal().LogEntries().empty());
    }

    void logEntryTextsAreDecoded()
    {
        const std::string token = m_server->Tokens().Issue("doctor");
        // "?>?" encodes to Base64 with '/' and '+' in it, which must survive the path.
        const std::string first = "?>?~~~", second = "Zürich ✓";
        const std::string path = "/api/log/warning/" + Base64Url(first) + "/" + Base64Url(second);
        // The level comes from the path, and both texts decode from Base64 back to the exact UTF-8
        // strings sent.
        const auto reply = m_client->Post(path, {{"Authorization", "Bearer " + token}}, "", "text/plain");
        QCOMPARE(reply->status, 200);
        const auto entries = m_server->Journal().LogEntries();
        QCOMPARE(entries.size(), size_t(1));
        QCOMPARE(entries[0].level, std::string("warning"));
        QCOMPARE(entries[0].first, first);
        QCOMPARE(entries[0].second, second);
    }

    void journalKeepsFormFieldsInOrder()
    {
        // Sent without client credentials, so it is refused with 401 yet still journalled with its
        // form.
        m_client->Post("/token", "b=2&a=x+y%26z&c=", "application/x-www-form-urlencoded");
        const auto requests = m_server->Journal().Requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].method, std::string("POST"));
        QCOMPARE(requests[0].target, std::string("/token"));
        // Fields in the order sent, not sorted; '+' becomes a space, %26 an ampersand, and an
        // empty value is kept.
        const Hospital::NameValueList expected{{"b", "2"}, {"a", "x y&z"}, {"c", ""}};
        QVERIFY(requests[0].form == expected);
        QCOMPARE(requests[0].status, 401);
    }

    void journalRecordsUnroutedRequests()
    {
        // An unrouted target is journalled too, with its 404.
        QCOMPARE(m_client->Get("/nowhere")->status, 404);
        const auto requests = m_server->Journal().Requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].target, std::string("/nowhere"));
        QCOMPARE(requests[0].status, 404);
    }

    void serverInformationNeedsNoSignIn()
    {
        // No Authorization header is sent.
        const auto reply = m_client->Get("/api/info");
        QCOMPARE(reply->status, 200);
        const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
        QCOMPARE(json.value("version").toString(), QStringLiteral("4.2.0"));
        // Only the key's presence is checked, not its value.
        QVERIFY(json.contains("secondVersionDetail"));
    }

private:
    std::unique_ptr<HospitalServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
};

// Runs the tests inside a QCoreApplication without GUI.
QTEST_GUILESS_MAIN(TestHospitalServer)
#include "tst_hospitalserver.moc"
