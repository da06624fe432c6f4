// SPDX-License-Identifier: MIT
// The remote log end to end: facade -> locator -> RemoteLogService -> the server's log routes.
#include "tests/support/serverfixture.h"

#include "platform/runtime/exceptions.h"
#include "webapi/encodebase64utf8.h"
#include "webapi/remotelogservice.h"
#include "webapi/webapilog.h"

#include <QTest>

using namespace TornelAppsDoctorWebApi;

namespace {

// Starts an entry and returns before it is sent: nobody awaits the send.
void WriteWarning(const QString &first, const QString &second)
{
    WebApiLog::LogWarning(first, second);
}

} // namespace

class TestRemoteLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        // A new service per entry, as start-up may register it: each send must outlive its service.
        m_fixture->container->Register<IRemoteLog, RemoteLogService>();
    }
    void cleanup()
    {
        WebApiLog::Enabled = true;
        m_fixture.reset();
    }

    void nothingIsSentWhileSignedOut()
    {
        WebApiLog::LogError(QStringLiteral("before"), QStringLiteral("b"));
        QCOMPARE(m_fixture->SignIn(), 0);
        m_fixture->session->Logout();
        WebApiLog::LogError(QStringLiteral("after"), QStringLiteral("b"));
        // A marker written once signed in again arrives alone: neither entry went out, not
        // even late, after the event loop had run.
        QCOMPARE(m_fixture->SignIn(), 0);
        WebApiLog::LogInfo(QStringLiteral("marker"), QStringLiteral("m"));
        QTRY_COMPARE(m_fixture->server.Journal().LogEntries().size(), size_t(1));
        QCOMPARE(m_fixture->server.Journal().LogEntries()[0].first, std::string("marker"));
        // The server keeps the entry before it records the request that carried it.
        QTRY_COMPARE(m_fixture->server.Journal().Requests().size(), size_t(3)); // two sign-ins, the marker
    }

    void entryIsPostedWithEncodedTextsAndBearer()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        WebApiLog::LogInfo(QStringLiteral("a"), QStringLiteral("b"));
        QTRY_COMPARE(m_fixture->server.Journal().Requests().size(), size_t(2)); // the sign-in, the entry
        const auto request = m_fixture->server.Journal().Requests().back();
        QCOMPARE(request.method, std::string("POST"));
        QCOMPARE(request.target, std::string("/api/log/info/YQ%3D%3D/Yg%3D%3D"));
        QVERIFY(request.body.empty());
        QVERIFY(!m_fixture->server.Tokens().UserOfBearer(request.Header("Authorization")).empty());
        QCOMPARE(request.status, 200);
    }

    void textsRoundTrip_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("non-ASCII") << QStringLiteral("TornelAppsDoctorWebApi::ApiSession") << QString::fromUtf8("Zürich ✓ 東京");
        QTest::newRow("Base64 with + and /") << QStringLiteral("?>?~~~") << QStringLiteral("line 1\nline 2 /x?y=z&w");
        QTest::newRow("empty texts") << QString("") << QString("");
    }
    void textsRoundTrip()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(m_fixture->SignIn(), 0);
        WebApiLog::LogDebug(first, second);
        QTRY_COMPARE(m_fixture->server.Journal().LogEntries().size(), size_t(1));
        const auto entry = m_fixture->server.Journal().LogEntries()[0];
        QCOMPARE(entry.level, std::string("debug"));
        QCOMPARE(QString::fromStdString(entry.first), first);
        QCOMPARE(QString::fromStdString(entry.second), second);
    }

    void sendRunsOnAfterTheCallerReturned()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        WriteWarning(QStringLiteral("w1"), QStringLiteral("w2"));
        QVERIFY(m_fixture->server.Journal().LogEntries().empty());
        QTRY_COMPARE(m_fixture->server.Journal().LogEntries().size(), size_t(1));
        QCOMPARE(m_fixture->server.Journal().LogEntries()[0].level, std::string("warning"));
    }

    void serverErrorChangesNothingForTheCaller()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        m_fixture->FailRoute("/api/log/", 500);
        WebApiLog::LogError(QStringLiteral("a"), QStringLiteral("b"));
        QTRY_COMPARE(m_fixture->server.Journal().Requests().back().status, 500);
        QVERIFY(m_fixture->session->IsAuthenticated());
    }

    void facadeDropsTraceAndDisabledEntries()
    {
        const auto log = m_fixture->RecordRemoteLog();
        WebApiLog::LogTrace(QStringLiteral("a"), QStringLiteral("b"));
        WebApiLog::Enabled = false;
        WebApiLog::LogError(QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY(log->entries.isEmpty());
        WebApiLog::Enabled = true;
        WebApiLog::LogError(QStringLiteral("a"), QStringLiteral("b"));
        QCOMPARE(log->entries.size(), 1);
    }

    void entryWithNullTextIsDropped()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        WebApiLog::LogInfo(QString(), QStringLiteral("b"));
        // A marker sent afterwards arrives alone.
        WebApiLog::LogInfo(QStringLiteral("marker"), QStringLiteral("m"));
        QTRY_COMPARE(m_fixture->server.Journal().LogEntries().size(), size_t(1));
        QCOMPARE(m_fixture->server.Journal().LogEntries()[0].first, std::string("marker"));
        QTRY_COMPARE(m_fixture->server.Journal().Requests().size(), size_t(2));
    }

    void noRemoteLogWithoutLocatorOrRegistration()
    {
        Mvvm::ServiceLocator::SetLocationProvider(nullptr);
        QVERIFY(!WebApiLog::GetRemoteLog());
        WebApiLog::LogError(QStringLiteral("a"), QStringLiteral("b"));
        Mvvm::ServiceLocator::SetLocationProvider(std::make_shared<Mvvm::ServiceContainer>());
        QVERIFY(!WebApiLog::GetRemoteLog());
    }

    void encodeBase64Utf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("ASCII") << "a" << "YQ==";
        QTest::newRow("umlaut") << QString::fromUtf8("ä") << "w6Q=";
        QTest::newRow("empty") << "" << "";
    }
    void encodeBase64Utf8()
    {
        QFETCH(QString, text);
        QTEST(EncodeBase64Utf8::Encode(text), "encoded");
    }

    void encodeBase64Utf8RefusesNull()
    {
        QVERIFY_THROWS_EXCEPTION(Runtime::ArgumentNullException, EncodeBase64Utf8::Encode(QString()));
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestRemoteLog)
#include "tst_remotelog.moc"
