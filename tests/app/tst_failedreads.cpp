// SPDX-License-Identifier: MIT
// Every read a screen makes, failing every way a server fails: stalled, stopped, answering an
// error, or no longer accepting the sign-in. Each failed read tells the doctor so (and only
// so: no empty-list or not-found text), opens nothing, and leaves no flag set: the navigation
// guard is free and the screen is not busy. A refused sign-in is told once and signs out.
#include "app/apptext.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "tests/app/appfixture.h"
#include "webapi/grouplistservice.h"

#include <QTest>

#include <functional>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using namespace QoAppMobile::iOS;

namespace {
// The four ways a read can fail. Each data row picks one, and the test's switch turns it into a
// single fixture call made before the read starts.
enum class Fault { Stalled, Stopped, ServerError, SignInEnded };

/// A screen whose read was started; `idle` says when its busy and loading flags are clear.
struct StartedRead
{
    // Owns the screen for the whole test. The idle check holds a raw pointer into it, so this must
    // live at least as long as that check is used.
    std::unique_ptr<Mvvm::ViewModelBase> viewModel;
    // Chosen per screen type in Started. The test polls it until the read has finished with the
    // screen's flags.
    std::function<bool()> idle;
};
using Start = std::function<StartedRead()>;

// Runs the action first, so the read is already under way when the StartedRead comes back. Any
// fault must therefore be in place before the Start function is called.
template <class ViewModel>
StartedRead Started(std::unique_ptr<ViewModel> viewModel, const std::function<void(ViewModel &)> &action)
{
    action(*viewModel);
    // Taken before the move below. Moving a unique_ptr does not move the object it points to, so
    // this address stays valid inside the returned StartedRead.
    ViewModel *raw = viewModel.get();
    std::function<bool()> idle = [raw] {
        // Resolved at compile time. List screens also carry a loading flag that must clear. Other
        // screens, such as HomeViewModel, are judged by the busy flag alone.
        if constexpr (std::is_base_of_v<ListScreenViewModel, ViewModel>)
            return !raw->IsBusy() && !raw->IsLoading();
        else
            return !raw->IsBusy();
    };
    return {std::move(viewModel), std::move(idle)};
}

// Sets only PatientId. The case that uses it pairs this item with the /api/patientsbyid/ route.
std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> WorkItemFor(int patientId)
{
    auto item = std::make_shared<TornelAppsDoctorWebApi::WorkItem>();
    item->PatientId = patientId;
    return item;
}

// One read a screen can make. name goes into the row title. route is the path the Stalled and
// ServerError faults act on; the other two faults do not use it.
struct Case
{
    const char *name;
    const char *route;
    Start start;
};

// Nine cases. Crossed with the four faults in failedReadIsToldAndBlocksNothing_data, they give 36
// data rows.
QList<Case> Cases()
{
    return {
        {"patients tile (user mode)", "/api/users/current/mode",
         [] {
             // Three cases build a HomeViewModel. Each one starts a different read through a
             // different entry point: the patients command, OnAppearing and the date-range
             // command.
             return Started<HomeViewModel>(std::make_unique<HomeViewModel>(),
                                           [](auto &vm) { vm.OpenPatientsCommand()->Execute({}); });
         }},
        {"home's work-item count", "/api/workitems",
         [] { return Started<HomeViewModel>(std::make_unique<HomeViewModel>(), [](auto &vm) { vm.OnAppearing(); }); }},
        {"today tile", "/api/daterange/",
         [] {
             return Started<HomeViewModel>(std::make_unique<HomeViewModel>(),
                                           [](auto &vm) { vm.OpenDateRangeCommand()->Execute({}); });
         }},
        {"group list", "/api/groups",
         [] {
             return Started<GroupListViewModel>(std::make_unique<GroupListViewModel>(), [](auto &vm) { vm.OnAppearing(); });
         }},
        {"a group's patients", "/api/grouppatients/",
         [] {
             return Started<GroupListViewModel>(std::make_unique<GroupListViewModel>(),
                                                [](auto &vm) { vm.OpenGroup(Runtime::Decimal(2)); });
         }},
        {"own patient list", "/api/users/current/patients",
         [] {
             // The mode is set before OnAppearing, so the appearing reads the user's own patients.
             return Started<PatientListViewModel>(std::make_unique<PatientListViewModel>(), [](auto &vm) {
                 vm.ListMode = PatientListViewModel::OwnListMode;
                 vm.OnAppearing();
             });
         }},
        {"work-item list", "/api/workitems",
         [] {
             return Started<WorkItemListViewModel>(std::make_unique<WorkItemListViewModel>(),
                                                   [](auto &vm) { vm.OnAppearing(); });
         }},
        {"a work item's patient", "/api/patientsbyid/",
         [] {
             return Started<WorkItemListViewModel>(std::make_unique<WorkItemListViewModel>(),
                                                   [](auto &vm) { vm.OpenWorkItem(WorkItemFor(1004)); });
         }},
        {"date-range list", "/api/daterange/",
         [] {
             return Started<DateRangeListViewModel>(std::make_unique<DateRangeListViewModel>(),
                                                    [](auto &vm) { vm.OnAppearing(); });
         }},
    };
}
} // namespace

// Registers both types with Qt's metatype system so that QTest columns can hold them and QFETCH
// can read them back.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Start)

class TestFailedReads : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    // One fixture serves every row. The group-list service is registered in the container under
    // its interface for the group-list cases.
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
    }
    void init()
    {
        // Every row starts from the fixture's reset state, signed in again. SignIn is expected to
        // return 0.
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
    }
    // Undoes whatever a row's fault changed: it restores the client's timeout, clears route
    // switches, and restarts the server if a Stopped row shut it down.
    void cleanup()
    {
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(TornelAppsDoctorWebApi::HttpClient::DefaultInactivityTimeout);
        m_app->server.Switches().Clear();
        if (!m_app->server.Http().is_running())
            QVERIFY(m_app->StartServerAgain());
    }
    void cleanupTestCase()
    {
        // Waits for the context's own loads to end before the fixture and its server are
        // destroyed.
        QTRY_VERIFY(!ApplicationContext::Instance().AccentColor().isNull());
        m_app.reset();
    }

    void failedReadIsToldAndBlocksNothing_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("route");
        QTest::addColumn<Fault>("fault");
        const std::pair<const char *, Fault> faults[] = {{"stalled", Fault::Stalled},
                                                         {"stopped", Fault::Stopped},
                                                         {"answering 500", Fault::ServerError},
                                                         {"sign-in ended", Fault::SignInEnded}};
        // Every case is crossed with every fault. Row titles read like "group list, server
        // stalled".
        for (const Case &read : Cases()) {
            for (const auto &[faultName, fault] : faults)
                QTest::addRow("%s, server %s", read.name, faultName) << read.start << QString::fromLatin1(read.route) << fault;
        }
    }
    void failedReadIsToldAndBlocksNothing()
    {
        QFETCH(Start, start);
        QFETCH(QString, route);
        QFETCH(Fault, fault);
        // The fault must be set up before start(), because start() launches the read at once.
        switch (fault) {
        case Fault::Stalled:
            // A timeout short enough for a test; the client's own is half a minute.
            TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(std::chrono::milliseconds(1000));
            // With the one-second timeout, a stalled read fails well inside the 20-second wait
            // below.
            m_app->StallRoute(route.toStdString());
            break;
        case Fault::Stopped:
            m_app->StopServer();
            break;
        case Fault::ServerError:
            m_app->FailRoute(route.toStdString(), 500);
            break;
        case Fault::SignInEnded:
            m_app->EndSignIns();
            break;
        }

        // The returned StartedRead keeps the screen alive until the end of the row.
        StartedRead read = start();
        // Waits for the first toast. The limit is long enough to cover the stalled read's timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!m_app->toasts.toasts.isEmpty(), 20000);
        // A toast can appear before the flags clear, so idleness is awaited separately.
        QTRY_VERIFY(read.idle());
        // Anything else the read would still do has had its turn.
        QTest::qWait(100);

        // A refused sign-in has its own message. Every other failure reports the server as
        // unreachable.
        const QString told = AppText(fault == Fault::SignInEnded ? "SignInExpired" : "ServerUnreachable");
        // Exactly one toast: no empty-list or not-found message follows the failure.
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, told);
        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(!ApplicationContext::Instance().IsNavigating());
        QVERIFY(read.idle());
        // Only the refused sign-in ends the session.
        QCOMPARE(m_app->session->IsAuthenticated(), fault != Fault::SignInEnded);
    }
};

QTEST_MAIN(TestFailedReads)
#include "tst_failedreads.moc"
