// SPDX-License-Identifier: MIT
#include "app/apptext.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "tests/app/appfixture.h"
#include "webapi/grouplistservice.h"

#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::GroupListViewModel;
using TornelAppsDoctorWebApi::GroupRecord;

namespace {
// Counts only the entries in the list Reads returns that are exactly equal to path. A request to a
// longer path sharing the same start is not counted.
int ReadsOf(AppFixture &app, const char *path)
{
    return int(app.Reads(QString::fromLatin1(path)).count(QString::fromLatin1(path)));
}

// Wraps a GroupRecord carrying only Id in a QVariant, the form in which ItemSelectedCommand
// receives its item.
QVariant Group(int id)
{
    auto group = std::make_shared<GroupRecord>();
    group->Id = id;
    return QVariant::fromValue(group);
}
} // namespace

class TestGroupListViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        // Group list screens need this service resolved from the container.
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
    }
    void init()
    {
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
        // Cleared after sign-in, so that ReadsOf sees only the screen's own requests.
        m_app->server.Journal().Clear();
    }
    void cleanupTestCase() { m_app.reset(); }

    // The groups are read on the first appearing, and on the next ones only while there are
    // none: after a failed read.
    void appearing_data()
    {
        QTest::addColumn<int>("status");
        // -1 stands for Groups() being null, which is how no groups are represented.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("readsAfterTwoAppearings");
        QTest::addColumn<QStringList>("toasts");
        // A successful read gives four groups. The second appearing reads nothing, so there is one
        // read in all.
        QTest::newRow("groups read once") << 200 << 4 << 1 << QStringList();
        // With /api/groups answering 500, each appearing finds no groups and reads again: two
        // reads and one error toast each time.
        QTest::newRow("a failed read shows the error and reads again")
            << 500 << -1 << 2 << QStringList{AppText("ServerUnreachable"), AppText("ServerUnreachable")};
    }
    void appearing()
    {
        QFETCH(int, status);
        QFETCH(int, count);
        QFETCH(int, readsAfterTwoAppearings);
        QFETCH(QStringList, toasts);
        // Only the failing row changes the route. Its body override is left empty.
        if (status != 200)
            m_app->server.Switches().Set("/api/groups", {.status = status, .body = std::nullopt});
        GroupListViewModel viewModel;

        for (int appearing = 0; appearing < 2; ++appearing) {
            viewModel.OnAppearing();
            QTRY_VERIFY(!viewModel.IsLoading());
            // Checked after each appearing, so a second read that wrongly replaced or dropped the
            // list would show here.
            QCOMPARE(viewModel.Groups() ? int(viewModel.Groups()->size()) : -1, count);
            // The screen's groups are expected to be the same ones the application context holds.
            QCOMPARE(ApplicationContext::Instance().GroupList(), viewModel.Groups());
            // After each load, success or failure, the load command is free to run again.
            QVERIFY(viewModel.LoadCommand()->CanExecute({}));
        }

        QCOMPARE(ReadsOf(*m_app, "/api/groups"), readsAfterTwoAppearings);
        QStringList shown;
        // Every toast from this test must be an error toast, whatever the row.
        for (const auto &toast : m_app->toasts.toasts) {
            QCOMPARE(toast.kind, ErrorToast);
            shown.append(toast.message);
        }
        QCOMPARE(shown, toasts);
    }

    // A second Load while the first is still loading must be dropped rather than queued.
    void loadWhileBusyDoesNothing()
    {
        GroupListViewModel viewModel;
        viewModel.Load();
        // The loading flag is set within the Load call itself, before any answer arrives.
        QVERIFY(viewModel.IsLoading());
        QVERIFY(!viewModel.LoadCommand()->CanExecute({}));
        // Made while the first load is still running, so it must add no read.
        viewModel.Load();
        QTRY_VERIFY(!viewModel.IsLoading());
        QCOMPARE(ReadsOf(*m_app, "/api/groups"), 1);
    }

    void choosingAGroup_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<bool>("navigating");
        // A null reply keeps the fixture's own answer. Any other value replaces the body of
        // /api/grouppatients/2.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("reads");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("kind");
        // With the fixture's own answer, the group's patients are read once and their list opens.
        // The checks at the end expect eight patients.
        QTest::newRow("a group with patients opens their list") << Group(2) << false << QByteArray()
                                                                << QStringList{"OpenGroupPatientList"} << 1 << QString()
                                                                << InfoToast;
        // An empty array is a real answer: it shows the no-patients information and opens nothing.
        QTest::newRow("an empty group shows the information")
            << Group(2) << false << QByteArray("[]") << QStringList() << 1 << AppText("NoPatientsToShow")
            << InfoToast;
        // A body that cannot be parsed counts as a failed read, reported as an error, not as an
        // empty group.
        QTest::newRow("an unreadable reply shows the failure, not an empty group")
            << Group(2) << false << QByteArray("{") << QStringList() << 1 << AppText("ServerUnreachable")
            << ErrorToast;
        // With the navigation guard already set, the choice is ignored before any read.
        QTest::newRow("a group while navigating opens nothing")
            << Group(2) << true << QByteArray() << QStringList() << 0 << QString() << InfoToast;
        // A null record is rejected without reading anything.
        QTest::newRow("an empty record opens nothing")
            << QVariant::fromValue(std::shared_ptr<GroupRecord>()) << false << QByteArray() << QStringList() << 0
            << QString() << InfoToast;
    }
    void choosingAGroup()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, navigating);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, calls);
        QFETCH(int, reads);
        QFETCH(QString, toast);
        QFETCH(int, kind);
        // Overrides the body only. The status stays as the route would normally answer.
        if (!reply.isNull())
            m_app->server.Switches().Set("/api/grouppatients/2", {.body = reply.toStdString()});
        // Set before the command runs, so that row can check the command refuses to start.
        ApplicationContext::Instance().SetIsNavigating(navigating);
        GroupListViewModel viewModel;

        viewModel.ItemSelectedCommand()->Execute(item);
        QTRY_VERIFY(!viewModel.IsLoading());

        QCOMPARE(m_app->navigation->calls, calls);
        QCOMPARE(ReadsOf(*m_app, "/api/grouppatients/2"), reads);
        // Left clear by the navigation or by the command itself, so the next choice works.
        QCOMPARE(ApplicationContext::Instance().IsNavigating(), navigating);
        // A null expected toast means none at all may have been shown.
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull()) {
            QCOMPARE(m_app->toasts.toasts.first().kind, kind);
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        }
        // The opened list's details are checked only in rows where navigation happened.
        if (!calls.isEmpty()) {
            QCOMPARE(m_app->navigation->groupId, Runtime::Decimal(2));
            QVERIFY(m_app->navigation->patients);
            QCOMPARE(m_app->navigation->patients->size(), 8);
        }
    }
};

QTEST_MAIN(TestGroupListViewModel)
#include "tst_grouplistviewmodel.moc"
