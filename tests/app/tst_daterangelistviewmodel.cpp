// SPDX-License-Identifier: MIT
#include "app/apptext.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "tests/app/appfixture.h"
#include "webapi/daterangelistservice.h"

#include <QDate>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::DateRangeListViewModel;
using TornelAppsDoctorWebApi::DateRangeEntry;

namespace {
// Every check of shared state goes through this one instance, so whatever a view model stores
// there is what the test reads back.
ApplicationContext &Context()
{
    return ApplicationContext::Instance();
}

// A patientId of 0 leaves Patient null, which gives the entry without a patient used by
// entryWithoutPatientStillReachesTheNavigation.
std::shared_ptr<DateRangeEntry> EntryFor(int patientId, const QString &code)
{
    auto entry = std::make_shared<DateRangeEntry>();
    if (patientId) {
        entry->Patient = std::make_shared<WebApis::ShareModels::PatientSummary>();
        entry->Patient->PatientId = patientId;
        entry->Patient->PatientCode = code;
        entry->Patient->FamilyName = QStringLiteral("Brandt");
    }
    return entry;
}
} // namespace

class TestDateRangeListViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

    // Each call gets fresh services but shares the fixture's navigation, so any navigation the
    // view model starts is recorded in m_app->navigation->calls.
    std::unique_ptr<DateRangeListViewModel> NewViewModel()
    {
        return std::make_unique<DateRangeListViewModel>(
            std::make_shared<TornelAppsDoctorWebApi::PatientDataService>(),
            std::make_shared<TornelAppsDoctorWebApi::DateRangeListService>(), m_app->navigation);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One fixture serves the whole run; if it failed to start, no later test could reach the
        // server.
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
    }
    void init()
    {
        // Clearing the journal after the sign-in leaves only the test's own requests, which is why
        // appearingReadsToday can expect exactly one.
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
        m_app->server.Journal().Clear();
    }
    void cleanupTestCase() { m_app.reset(); }

    void appearingReadsToday_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("toastKind");
        QTest::addColumn<QString>("locale");
        // A status of 0 sets no switch, so the server answers normally with five entries; a size
        // of -1 stands for no list at all.
        QTest::newRow("today's entries") << 0 << QByteArray() << 5 << QString() << 0 << QString();
        QTest::newRow("no entries") << 200 << QByteArray("[]") << 0 << AppText("EmptyDateRange") << InfoToast << QString();
        QTest::newRow("failed read") << 500 << QByteArray() << -1 << AppText("ServerUnreachable") << ErrorToast
                                     << QString();
        // The bounds go to the server: the device's language must not bring its own digits.
        QTest::newRow("Arabic-Indic digits of the device") << 0 << QByteArray() << 5 << QString() << 0 << QStringLiteral("ar_EG");
        QTest::newRow("Persian digits of the device") << 0 << QByteArray() << 5 << QString() << 0 << QStringLiteral("fa_IR");
    }
    void appearingReadsToday()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, size);
        QFETCH(QString, toast);
        QFETCH(int, toastKind);
        QFETCH(QString, locale);
        const QLocale previous;
        // The guard restores the captured default even when a QCOMPARE fails and returns early, so
        // later rows and tests keep the C-style default.
        const auto restoreLocale = qScopeGuard([previous] { QLocale::setDefault(previous); });
        if (!locale.isNull())
            QLocale::setDefault(QLocale(locale));
        // With a null body the switch sets only the status.
        if (status)
            m_app->server.Switches().Set("/api/daterange/", {.status = status,
                                                             .body = body.isNull() ? std::nullopt
                                                                                   : std::optional(body.toStdString())});
        auto viewModel = NewViewModel();
        // The home screen's list shows until the read ends.
        const auto handedOver = WebApis::ShareModels::RecordList<DateRangeEntry>{EntryFor(1002, "P-0002")};
        // The handed-over list is set before the connection, so only announcements caused by
        // OnAppearing are counted.
        viewModel->SetEntries(handedOver);
        int announced = 0;
        connect(viewModel.get(), &DateRangeListViewModel::EntriesChanged, this, [&announced] { ++announced; });

        // OnAppearing announces once, synchronously, keeps the handed-over list and is loading;
        // the read ends later on the event loop, which QTRY_VERIFY spins.
        viewModel->OnAppearing();
        QCOMPARE(announced, 1);
        QCOMPARE(viewModel->Entries()->first(), handedOver.first());
        QVERIFY(viewModel->IsLoading());
        QTRY_VERIFY(!viewModel->IsLoading());

        // A null list maps to -1, matching the failed-read row.
        QCOMPARE(viewModel->Entries() ? int(viewModel->Entries()->size()) : -1, size);
        // The context keeps a list whenever the read succeeded, even an empty one, and none after
        // a failure.
        QCOMPARE(Context().DateRangeList().has_value(), size >= 0);
        if (size > 0)
            QCOMPARE(Context().DateRangeList()->first(), viewModel->Entries()->first());
        // An empty list: the information toast, once; a failed read: the failure, no empty text.
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull()) {
            QCOMPARE(m_app->toasts.toasts.first().kind, toastKind);
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        }
        QCOMPARE(viewModel->IsEmptyAnswer(), size == 0);
        // Both ends fall on today.
        const QString today = QLocale::c().toString(QDate::currentDate(), u"yyyyMMdd");
        const auto requests = m_app->server.Journal().Requests();
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(QString::fromStdString(requests.front().path),
                 QStringLiteral("/api/daterange/") + today + QStringLiteral("000000/") + today + QStringLiteral("235959"));
    }

    void noNetworkKeepsTheHandedOverList_data()
    {
        QTest::addColumn<QString>("handedOver");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("emptyToast");
        QTest::newRow("two entries") << "two" << "2" << false;
        QTest::newRow("empty list") << "empty" << "0" << true;
        QTest::newRow("no list") << "none" << "none" << true;
    }
    void noNetworkKeepsTheHandedOverList()
    {
        QFETCH(QString, handedOver);
        QFETCH(QString, kept);
        QFETCH(bool, emptyToast);
        // A process in a network namespace of its own sees only a loopback interface.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        // The probe runs unshare -n with true; where namespaces need privileges it fails and the
        // test is skipped rather than failed.
        if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
            QSKIP("No network namespaces here.");
        QProcess helper;
        // The helper receives the name of the list to hand over and prints what it kept, then one
        // line per toast, each a number, a bar and the message.
        helper.start(unshare, {QStringLiteral("-n"), QStringLiteral(OFFLINE_DATERANGE), handedOver});
        QVERIFY(helper.waitForFinished());
        QCOMPARE(helper.exitCode(), 0);

        // The first expected line is the kept size, or "none"; the offline toast always follows,
        // and the empty toast only when nothing was kept.
        QStringList expected{kept, QStringLiteral("2|") + AppText("OfflineMessage")};
        if (emptyToast)
            expected.append(QStringLiteral("0|") + AppText("EmptyDateRange"));
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
    }

    void choosingAnEntryOpensItsPatientFile()
    {
        auto viewModel = NewViewModel();
        const auto entry = EntryFor(1002, "P-0002");
        int announced = 0;
        connect(viewModel.get(), &DateRangeListViewModel::SelectedEntryChanged, this, [&announced] { ++announced; });

        // The selection is announced synchronously, but the navigation runs asynchronously, hence
        // QTRY_COMPARE below.
        viewModel->SetSelectedEntry(entry);

        QCOMPARE(announced, 1);
        QCOMPARE(viewModel->SelectedEntry(), entry);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientFile"});
        // The entry's patient as a record of its own, with the same fields.
        const auto record = m_app->navigation->record;
        QVERIFY(record);
        QCOMPARE(record->PatientId, 1002);
        QCOMPARE(record->PatientCode, QStringLiteral("P-0002"));
        QCOMPARE(record->FamilyName, QStringLiteral("Brandt"));
        // After the navigation the view model is not loading and the navigating flag has been
        // released.
        QVERIFY(!viewModel->IsLoading());
        QVERIFY(!Context().IsNavigating());
    }

    void choicesThatOpenNothing_data()
    {
        QTest::addColumn<bool>("withEntry");
        QTest::addColumn<bool>("navigating");
        QTest::newRow("selection cleared") << false << false;
        QTest::newRow("while another navigation runs") << true << true;
    }
    void choicesThatOpenNothing()
    {
        QFETCH(bool, withEntry);
        QFETCH(bool, navigating);
        // A flag that is already set stands for another navigation in progress; the view model
        // must leave it exactly as it was.
        Context().SetIsNavigating(navigating);
        auto viewModel = NewViewModel();
        int announced = 0;
        connect(viewModel.get(), &DateRangeListViewModel::SelectedEntryChanged, this, [&announced] { ++announced; });

        // A null entry clears the selection; it is still announced once but opens nothing.
        viewModel->SetSelectedEntry(withEntry ? EntryFor(1002, "P-0002") : nullptr);
        // The short wait gives an asynchronous navigation time to be recorded if one had been
        // started wrongly.
        QTest::qWait(20);

        QCOMPARE(announced, 1);
        QVERIFY(m_app->navigation->calls.isEmpty());
        QCOMPARE(Context().IsNavigating(), navigating);
        QVERIFY(!viewModel->IsLoading());
    }

    void entryWithoutPatientStillReachesTheNavigation()
    {
        // The navigation reports the missing record with its own toast.
        auto viewModel = NewViewModel();
        // The view model forwards even a patientless entry; the navigation is the one that reports
        // the missing record.
        viewModel->SetSelectedEntry(EntryFor(0, QString()));
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientFile"});
        // No record reaches the navigation, and the navigating flag is released all the same.
        QVERIFY(!m_app->navigation->record);
        QVERIFY(!Context().IsNavigating());
    }
};

QTEST_MAIN(TestDateRangeListViewModel)
#include "tst_daterangelistviewmodel.moc"
