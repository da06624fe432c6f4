// SPDX-License-Identifier: MIT
// The read template through the five small services, against the hospital server.
#include "tests/support/serverfixture.h"

#include "webapi/codelookupservice.h"
#include "webapi/daterangelistservice.h"
#include "webapi/grouplistservice.h"
#include "webapi/parameterservice.h"
#include "webapi/userinfoservice.h"

#include <QDate>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <functional>

using namespace TornelAppsDoctorWebApi;
using Hospital::RouteSwitch;

namespace {

/// Runs one read to its end and describes its result as text ("null" for an empty result).
using Read = std::function<QString()>;

QString Describe(const QString &text)
{
    return text.isNull() ? QStringLiteral("null") : text;
}

template <class Record>
QString Describe(const std::optional<WebApis::ShareModels::RecordList<Record>> &list, QString (*first)(const Record &))
{
    if (!list)
        return QStringLiteral("null");
    return QStringLiteral("%1: %2").arg(list->size()).arg(list->isEmpty() ? QString() : first(*list->first()));
}

QString Day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(u"yyyyMMdd") + QStringLiteral("000000");
}

} // namespace

Q_DECLARE_METATYPE(Read)
Q_DECLARE_METATYPE(RouteSwitch)

class TestSmallDataServices : public QObject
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
    }

    void readsTheirRouteAndResult_data()
    {
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("errorEntries");

        QTest::newRow("parameter 595, digits right after the route")
            << Read([] { return Describe(QCoro::waitFor(ParameterService().GetParameterAsync(595))); })
            << "/api/parameters/595" << "1E6FB8" << 0;
        QTest::newRow("scoped parameter")
            << Read([] { return Describe(QCoro::waitFor(ParameterService().GetScopedParameterAsync(595, 2))); })
            << "/api/parameters/595/2" << "B81E4A" << 0;
        QTest::newRow("unknown parameter: JSON null")
            << Read([] { return Describe(QCoro::waitFor(ParameterService().GetParameterAsync(-7))); })
            << "/api/parameters/-7" << "null" << 0;
        QTest::newRow("groups") << Read([] {
            return Describe<GroupRecord>(QCoro::waitFor(GroupListService().GetGroupsAsync()),
                                         [](const GroupRecord &g) { return g.Id.ToString() + ' ' + g.Text1; });
        }) << "/api/groups" << "4: 1 Innere Medizin" << 0;
        QTest::newRow("user") << Read([] {
            const auto user = QCoro::waitFor(UserInfoService().GetUserInfoAsync());
            return user ? user->FirstName + ' ' + user->LastName : QStringLiteral("null");
        }) << "/api/users/current" << QString::fromUtf8("Łucja Søndergaard") << 0;
        QTest::newRow("code lookup with a decimal identifier")
            << Read([] { return Describe(QCoro::waitFor(CodeLookupService().LookupCodeAsync("PH", *Runtime::Decimal::Parse(u"2.50")))); })
            << "/api/codes/PH/2.50" << "WF" << 0;
        QTest::newRow("code lookup, slash in the key goes in unescaped")
            << Read([] { return Describe(QCoro::waitFor(CodeLookupService().LookupCodeAsync("a/b", -1))); })
            << "/api/codes/a/b/-1" << "null" << 0;
        QTest::newRow("date range of today") << Read([] {
            return Describe<DateRangeEntry>(QCoro::waitFor(DateRangeListService().GetDateRangeListAsync(Day(0), Day(1))),
                                            [](const DateRangeEntry &e) { return e.Patient->FamilyName; });
        }) << "/api/daterange/" + Day(0) + "/" + Day(1) << QString::fromUtf8("5: Ødegaard") << 0;
        QTest::newRow("date range with two empty bounds is sent") << Read([] {
            return Describe<DateRangeEntry>(QCoro::waitFor(DateRangeListService().GetDateRangeListAsync("", "")),
                                            [](const DateRangeEntry &) { return QString(); });
        }) << "/api/daterange//" << "null" << 1;
    }
    void readsTheirRouteAndResult()
    {
        QFETCH(Read, read);
        QFETCH(QString, target);
        QFETCH(QString, result);
        QFETCH(int, errorEntries);
        QCOMPARE(m_fixture->SignIn(), 0);

        QCOMPARE(read(), result);
        const auto requests = m_fixture->server.Journal().Requests();
        QCOMPARE(requests.size(), size_t(2));
        QCOMPARE(QString::fromStdString(requests.back().target), target);
        QCOMPARE(m_log->entries.size(), errorEntries);
    }

    // The context id goes into the URL as the server writes it, whatever the device's language.
    void decimalInUrlIgnoresTheDeviceLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German decimal comma") << "de_DE";
        QTest::newRow("Arabic-Indic digits") << "ar_EG";
        QTest::newRow("Persian digits") << "fa_IR";
    }
    void decimalInUrlIgnoresTheDeviceLanguage()
    {
        QFETCH(QString, locale);
        const QLocale previous;
        const auto restoreLocale = qScopeGuard([previous] { QLocale::setDefault(previous); });
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(m_fixture->SignIn(), 0);

        QCOMPARE(QCoro::waitFor(CodeLookupService().LookupCodeAsync("PH", *Runtime::Decimal::Parse(u"2.50"))),
                 QStringLiteral("WF"));
        QCOMPARE(QString::fromStdString(m_fixture->server.Journal().Requests().back().target),
                 QStringLiteral("/api/codes/PH/2.50"));
    }

    void readCarriesTokenAcceptAndIfModifiedSince()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        QVERIFY(QCoro::waitFor(UserInfoService().GetUserInfoAsync()));
        const auto request = m_fixture->server.Journal().Requests().back();
        QVERIFY(request.Header("Authorization").rfind("Bearer ", 0) == 0);
        QCOMPARE(request.Header("Accept"), std::string("application/json"));
        const QDateTime since = QLocale::c().toDateTime(QString::fromStdString(request.Header("If-Modified-Since")),
                                                        QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
        QVERIFY(since.isValid());
    }

    void failedReadGivesNullAndOneEntry_data()
    {
        QTest::addColumn<RouteSwitch>("routeSwitch");
        QTest::addColumn<int>("errorEntries");
        auto status = [](int code) {
            RouteSwitch s;
            s.status = code;
            return s;
        };
        auto body = [](const char *text) {
            RouteSwitch s;
            s.body = text;
            return s;
        };
        RouteSwitch drop;
        drop.dropConnection = true;
        QTest::newRow("201, not exactly 200") << status(201) << 1;
        QTest::newRow("204") << status(204) << 1;
        QTest::newRow("304") << status(304) << 1;
        QTest::newRow("500") << status(500) << 1;
        QTest::newRow("invalid JSON") << body("{\"firstName\":") << 1;
        QTest::newRow("an array for a record") << body("[]") << 1;
        QTest::newRow("connection dropped") << drop << 1;
        QTest::newRow("200 with JSON null: no failure") << body("null") << 0;
    }
    void failedReadGivesNullAndOneEntry()
    {
        QFETCH(RouteSwitch, routeSwitch);
        QFETCH(int, errorEntries);
        QCOMPARE(m_fixture->SignIn(), 0);
        m_fixture->server.Switches().Set("/api/users/current", routeSwitch);

        QCOMPARE(QCoro::waitFor(UserInfoService().GetUserInfoAsync()), nullptr);
        QCOMPARE(m_log->entries.size(), errorEntries);
        for (const auto &entry : m_log->entries) {
            QCOMPARE(entry.level, QStringLiteral("error"));
            QCOMPARE(entry.first, QStringLiteral("TornelAppsDoctorWebApi::UserInfoService"));
            QVERIFY(!entry.second.isEmpty());
        }
    }

    void signedOutSendsNothingAndLogsOnce()
    {
        QCOMPARE(QCoro::waitFor(UserInfoService().GetUserInfoAsync()), nullptr);
        QVERIFY(m_fixture->server.Journal().Requests().empty());
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::UserInfoService"));
    }

    void dateRangeNeedsBothBounds_data()
    {
        QTest::addColumn<QString>("rangeStart");
        QTest::addColumn<QString>("rangeEnd");
        QTest::newRow("no start") << QString() << Day(1);
        QTest::newRow("no end") << Day(0) << QString();
    }
    void dateRangeNeedsBothBounds()
    {
        QFETCH(QString, rangeStart);
        QFETCH(QString, rangeEnd);
        QCOMPARE(m_fixture->SignIn(), 0);
        QVERIFY(!QCoro::waitFor(DateRangeListService().GetDateRangeListAsync(rangeStart, rangeEnd)));
        QCOMPARE(m_fixture->server.Journal().Requests().size(), size_t(1)); // the sign-in only
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::DateRangeListService"));
        // The failure's message has a fixed room of 24 characters.
        QVERIFY(qstrlen(DateRangeListService::MissingRangeMessage) <= 24);
    }

    void serviceBuiltWithASessionUsesThatSession()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        QCOMPARE(QCoro::waitFor(ParameterService().GetParameterAsync(595)), QStringLiteral("1E6FB8"));
        ParameterService signedOut(std::make_shared<ApiSession>());
        QVERIFY(QCoro::waitFor(signedOut.GetParameterAsync(595)).isNull());
        QCOMPARE(m_log->entries.size(), 1);
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestSmallDataServices)
#include "tst_smalldataservices.moc"
