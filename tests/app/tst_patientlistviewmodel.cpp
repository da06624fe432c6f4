// SPDX-License-Identifier: MIT
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"

#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::PatientListViewModel;
using TornelAppsDoctorWebApi::GroupRecord;
using TornelAppsDoctorWebApi::PatientRecord;

namespace {
// The reads the fixture recorded for the group-list path and for the own-list path, group reads
// first; an empty list means nothing was read.
QStringList PatientListReads(AppFixture &app)
{
    return app.Reads(QStringLiteral("/api/grouppatients/")) + app.Reads(QStringLiteral("/api/users/current/patients"));
}

// A one-patient list standing for a list handed over before the page appears; its size 1 is the
// count the handed-over rows expect.
PatientListViewModel::PatientList HandedOver()
{
    auto patient = std::make_shared<PatientRecord>();
    patient->PatientId = 42;
    return PatientListViewModel::PatientList({patient});
}
} // namespace

// Tests when the patient list view model reads its list from the server, through which route, what
// it publishes after success or failure, and what choosing a row opens. The fixture is shared, and
// init resets it before each row.
class TestPatientListViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
    }
    void init()
    {
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
        // Cleared after signing in, so the sign-in requests are not counted among the list reads.
        m_app->server.Journal().Clear();
    }
    void cleanupTestCase() { m_app.reset(); }

    // When the list is read, and through which route: on appearing only without a list, and
    // again through LoadCommand in either mode.
    void reads_data()
    {
        // listMode 1 reads the own list and -1 the group's list, as the rows show; count is the
        // list size afterwards, or -1 for no list; the counts 10 and 6 are what the fixture server
        // answers.
        QTest::addColumn<int>("listMode");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<int>("count");
        const QStringList own{"/api/users/current/patients"};
        const QStringList group{"/api/grouppatients/3"};
        QTest::newRow("own list handed over is not read again") << 1 << true << "appear" << 200 << QStringList() << 1;
        QTest::newRow("group list handed over is not read again") << -1 << true << "appear" << 200 << QStringList() << 1;
        QTest::newRow("own list without a list reads it") << 1 << false << "appear" << 200 << own << 10;
        QTest::newRow("group list without a list reads the group") << -1 << false << "appear" << 200 << group << 6;
        QTest::newRow("own list reloads its own list") << 1 << true << "load" << 200 << own << 10;
        QTest::newRow("group list reloads the group") << -1 << true << "load" << 200 << group << 6;
        // Both routes answer 500; the row expects no list, one toast and one read of the own
        // route.
        QTest::newRow("a failed read leaves no list") << 1 << false << "appear" << 500 << own << -1;
    }
    void reads()
    {
        QFETCH(int, listMode);
        QFETCH(bool, handedOver);
        QFETCH(QString, trigger);
        QFETCH(int, status);
        QFETCH(QStringList, reads);
        QFETCH(int, count);
        if (status != 200) {
            for (const char *path : {"/api/users/current/patients", "/api/grouppatients/3"})
                m_app->server.Switches().Set(path, {.status = status, .body = std::nullopt});
        }
        PatientListViewModel viewModel;
        // Group 3 is the group read in group mode, giving the path /api/grouppatients/3.
        viewModel.SetGroupId(3);
        if (handedOver)
            viewModel.SetPatients(HandedOver());
        viewModel.ListMode = listMode;

        if (trigger == QLatin1String("appear"))
            viewModel.OnAppearing();
        else
            viewModel.LoadCommand()->Execute({});
        // A read starts at once: loading is set right after the trigger, and LoadCommand cannot
        // run again while it lasts.
        if (!reads.isEmpty())
            QVERIFY(viewModel.IsLoading());
        QVERIFY(!viewModel.LoadCommand()->CanExecute({}) || reads.isEmpty());
        // Waits for the read to end, successful or not, before checking what it left behind.
        QTRY_VERIFY(!viewModel.IsLoading());

        QCOMPARE(PatientListReads(*m_app), reads);
        QCOMPARE(viewModel.Patients() ? int(viewModel.Patients()->size()) : -1, count);
        // The view model publishes its list, or null after a failure, to the app-wide context.
        QCOMPARE(ApplicationContext::Instance().PatientList(), viewModel.Patients());
        // LoadCommand is available again after every row, including a failed read.
        QVERIFY(viewModel.LoadCommand()->CanExecute({}));
        // A failed read is told as such, never as an empty list.
        QVERIFY(!viewModel.IsEmptyAnswer());
        // A failed read shows exactly one toast, a successful one none.
        QCOMPARE(m_app->toasts.toasts.size(), status == 200 ? 0 : 1);
        if (status != 200)
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("ServerUnreachable"));
    }

    void choosingARow_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<bool>("navigating");
        QTest::addColumn<QStringList>("calls");
        auto patient = std::make_shared<PatientRecord>();
        // The identifier the navigation service must receive, checked as 1012 below.
        patient->PatientId = 1012;
        QTest::newRow("a patient opens the file with the list's group")
            << QVariant::fromValue(patient) << false << QStringList{"OpenPatientById"};
        QTest::newRow("a patient while navigating opens nothing") << QVariant::fromValue(patient) << true << QStringList();
        // A null patient pointer, a record of another type and an empty QVariant all open nothing.
        QTest::newRow("an empty record opens nothing")
            << QVariant::fromValue(std::shared_ptr<PatientRecord>()) << false << QStringList();
        QTest::newRow("another record opens nothing")
            << QVariant::fromValue(std::make_shared<GroupRecord>()) << false << QStringList();
        QTest::newRow("no item opens nothing") << QVariant() << false << QStringList();
    }
    void choosingARow()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, navigating);
        QFETCH(QStringList, calls);
        PatientListViewModel viewModel;
        // The group id is parsed as a decimal so the context passed on can be checked as the text
        // "2.5", fractional part kept.
        viewModel.SetGroupId(*Runtime::Decimal::Parse(u"2.5"));
        ApplicationContext::Instance().SetIsNavigating(navigating);

        viewModel.ItemSelectedCommand()->Execute(item);

        QCOMPARE(m_app->navigation->calls, calls);
        QCOMPARE(ApplicationContext::Instance().IsNavigating(), navigating);
        // Choosing a row never sets the loading flag.
        QVERIFY(!viewModel.IsLoading());
        if (!calls.isEmpty()) {
            QCOMPARE(m_app->navigation->patientId, 1012);
            QCOMPARE(m_app->navigation->contextId.ToString(), QStringLiteral("2.5"));
        }
    }
};

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestPatientListViewModel)
#include "tst_patientlistviewmodel.moc"
