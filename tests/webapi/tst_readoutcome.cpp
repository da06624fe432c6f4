// SPDX-License-Identifier: MIT
// How a read ended, as the session keeps it: an answer (data or JSON null), a failure, or a
// sign-in the server no longer accepts.
#include "tests/support/serverfixture.h"

#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QTest>

#include <functional>

using namespace TornelAppsDoctorWebApi;
using Hospital::RouteSwitch;

namespace {

using Setup = std::function<void(ServerFixture &)>;

// A reply cut short after its headers.
const std::string CutShort = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"first";

// Short, so a stalled read ends soon; the rows that do not stall keep the default.
constexpr std::chrono::milliseconds StallTimeout{300};

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(TornelAppsDoctorWebApi::ReadOutcome)

class TestReadOutcome : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        m_log = m_fixture->RecordRemoteLog();
    }
    void cleanup()
    {
        m_fixture.reset();
        HttpClient::SetInactivityTimeout(HttpClient::DefaultInactivityTimeout);
    }

    void eachReadKeepsItsOutcome_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<ReadOutcome>("outcome");
        QTest::addColumn<bool>("hasResult");

        const std::string route = "/api/users/current";
        QTest::newRow("answer with data") << Setup([](ServerFixture &) {}) << ReadOutcome::Answered << true;
        QTest::newRow("JSON null: not found")
            << Setup([route](ServerFixture &f) { f.server.Switches().Set(route, {.body = "null"}); })
            << ReadOutcome::Answered << false;
        QTest::newRow("500") << Setup([route](ServerFixture &f) { f.FailRoute(route); }) << ReadOutcome::Failed << false;
        QTest::newRow("404") << Setup([route](ServerFixture &f) { f.FailRoute(route, 404); }) << ReadOutcome::Failed
                             << false;
        QTest::newRow("401 from the route") << Setup([route](ServerFixture &f) { f.FailRoute(route, 401); })
                                            << ReadOutcome::SignInRefused << false;
        QTest::newRow("401: the token has ended") << Setup([](ServerFixture &f) { f.EndSignIns(); })
                                                  << ReadOutcome::SignInRefused << false;
        QTest::newRow("unreadable body")
            << Setup([route](ServerFixture &f) { f.server.Switches().Set(route, {.body = "{\"firstName\":"}); })
            << ReadOutcome::Failed << false;
        QTest::newRow("connection dropped")
            << Setup([route](ServerFixture &f) { f.server.Switches().Set(route, {.dropConnection = true}); })
            << ReadOutcome::Failed << false;
        QTest::newRow("reply cut short")
            << Setup([route](ServerFixture &f) { f.server.Switches().Set(route, {.rawReply = CutShort}); })
            << ReadOutcome::Failed << false;
        QTest::newRow("stalled before a byte of answer") << Setup([route](ServerFixture &f) {
            HttpClient::SetInactivityTimeout(StallTimeout);
            f.StallRoute(route);
        }) << ReadOutcome::Failed << false;
        QTest::newRow("stalled after the headers") << Setup([route](ServerFixture &f) {
            HttpClient::SetInactivityTimeout(StallTimeout);
            f.server.Switches().Set(route, {.stall = true, .rawReply = CutShort});
        }) << ReadOutcome::Failed << false;
        QTest::newRow("server stopped") << Setup([](ServerFixture &f) { f.StopServer(); }) << ReadOutcome::Failed
                                        << false;
        QTest::newRow("signed out: no client") << Setup([](ServerFixture &f) { f.session->Logout(); })
                                               << ReadOutcome::Failed << false;
    }
    void eachReadKeepsItsOutcome()
    {
        QFETCH(Setup, setup);
        QFETCH(ReadOutcome, outcome);
        QFETCH(bool, hasResult);
        QCOMPARE(m_fixture->SignIn(), 0);
        setup(*m_fixture);
        // Set to another value first, so the read is seen to set it.
        m_fixture->session->SetLastReadOutcome(outcome == ReadOutcome::Answered ? ReadOutcome::Failed : ReadOutcome::Answered);

        const bool user = QCoro::waitFor(UserInfoService().GetUserInfoAsync()) != nullptr;
        QCOMPARE(m_fixture->session->LastReadOutcome(), outcome);
        QCOMPARE(user, hasResult);
        QCOMPARE(m_log->entries.size(), outcome == ReadOutcome::Answered ? 0 : 1);
    }

    // Two reads at once: each caller, looking right after its own await, sees its own outcome.
    void concurrentReadsSeeTheirOwnOutcome()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        m_fixture->server.Switches().Set("/api/users/current/mode", {.stall = true, .rawReply = CutShort});
        auto session = m_fixture->session;
        std::optional<ReadOutcome> modeOutcome, userOutcome;
        auto readMode = [](std::shared_ptr<ApiSession> s, std::optional<ReadOutcome> *seen) -> QCoro::Task<> {
            co_await PatientDataService().GetUserModeAsync();
            *seen = s->LastReadOutcome();
        };
        auto readUser = [](std::shared_ptr<ApiSession> s, std::optional<ReadOutcome> *seen) -> QCoro::Task<> {
            co_await UserInfoService().GetUserInfoAsync();
            *seen = s->LastReadOutcome();
        };
        auto mode = readMode(session, &modeOutcome);
        QTRY_COMPARE(m_fixture->server.Journal().Requests().size(), size_t(2)); // the sign-in and the stalled read
        auto user = readUser(session, &userOutcome);
        QTRY_VERIFY(userOutcome.has_value());
        QCOMPARE(*userOutcome, ReadOutcome::Answered);
        QVERIFY(!modeOutcome);
        m_fixture->server.Switches().Clear();
        QTRY_VERIFY(modeOutcome.has_value());
        QCOMPARE(*modeOutcome, ReadOutcome::Failed);
        QCOMPARE(session->LastReadOutcome(), ReadOutcome::Failed);
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestReadOutcome)
#include "tst_readoutcome.moc"
