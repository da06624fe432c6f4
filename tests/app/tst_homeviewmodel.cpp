// SPDX-License-Identifier: MIT
#include "app/screens/home/homeviewmodel.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "tests/app/recordingpagenavigation.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::HomeViewModel;

namespace {
// Shorthand for the shared navigation guard, which many checks below read.
bool IsNavigating()
{
    return ApplicationContext::Instance().IsNavigating();
}

// Overrides path's answer with status, and with body if one is given. With no body, only the
// status is overridden.
void Answer(AppFixture &app, const char *path, int status, std::optional<std::string> body = std::nullopt)
{
    Hospital::RouteSwitch routeSwitch;
    routeSwitch.status = status;
    routeSwitch.body = std::move(body);
    app.server.Switches().Set(path, routeSwitch);
}
} // namespace

class TestHomeViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

    // Shows the page and waits until the greeting and work-item loads have both ended. The
    // two share the busy flag and whichever ends first clears it, so the flag alone says
    // nothing; each load ends with its own notification, and either may come first.
    void Appear(HomeViewModel &viewModel)
    {
        // Set by the two notifications. The loop in QTRY_VERIFY needs both set and the busy flag
        // clear.
        bool countShown = false;
        bool greeted = false;
        // The lambdas capture these locals by reference. Both connections are cut before returning
        // so that a later notification cannot write to them once they are gone.
        const auto countConnection = connect(&viewModel, &HomeViewModel::WorkItemCountTextChanged, this,
                                             [&countShown] { countShown = true; });
        const auto greetingConnection = connect(&viewModel, &HomeViewModel::GreetingChanged, this,
                                                [&greeted] { greeted = true; });
        viewModel.OnAppearing();
        // The busy flag is checked together with both notifications, so neither load can still be
        // running afterwards.
        QTRY_VERIFY(countShown && greeted && !viewModel.IsBusy());
        disconnect(countConnection);
        disconnect(greetingConnection);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        // No group-list service is registered here: the home tests do not reach the group screens.
        QVERIFY(m_app->started);
    }
    void init()
    {
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
    }
    void cleanupTestCase()
    {
        // The context's own loads end before the server goes.
        QTRY_VERIFY(!ApplicationContext::Instance().AccentColor().isNull());
        m_app.reset();
    }

    void appearingGreetsAndCountsWorkItems()
    {
        HomeViewModel viewModel;
        // Before the count is known, the text shows an ellipsis in place of the number.
        QCOMPARE(viewModel.WorkItemCountText(), QStringLiteral("\u2026 ") + AppText("WI"));
        Appear(viewModel);

        QCOMPARE(viewModel.Greeting(), QStringLiteral("Łucja Søndergaard"));
        // Five is the count of work items in the fixture's default answer.
        QCOMPARE(viewModel.WorkItemCountText(), QStringLiteral("5 ") + AppText("WI"));
        QVERIFY(!IsNavigating());
        // Once the count is known, the work-items tile may be used.
        QVERIFY(viewModel.OpenWorkItemsCommand()->CanExecute({}));
        QVERIFY(m_app->toasts.toasts.isEmpty());

        // Coming back once the context has its accent colour takes it.
        QTRY_VERIFY(!ApplicationContext::Instance().AccentColor().isNull());
        // The second appearing runs the same loads again and, now that the context has its colour,
        // picks it up.
        Appear(viewModel);
        QCOMPARE(viewModel.HomeAccentColor(), QColor(ApplicationContext::Instance().AccentColor()));
    }

    // An empty answer says there are none; a failed read says only that it failed, and a tap
    // on the tile then asks the server again, each tap being the doctor's own request.
    void workItemsTile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("statusOnTap");
        QTest::addColumn<QByteArray>("bodyOnTap");
        // How many taps the row makes. More than one checks that repeated taps add no further
        // read.
        QTest::addColumn<int>("taps");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<int>("reads");
        // Holds of the page's input after the taps: a tap that opens nothing holds it.
        QTest::addColumn<int>("holds");
        // The text while the count is unknown. It stays like this when every read fails.
        const QString unknown = QStringLiteral("\u2026 ") + AppText("WI");
        const QString none = QStringLiteral("0 ") + AppText("WI");
        const QString five = QStringLiteral("5 ") + AppText("WI");
        const QString failed = AppText("ServerUnreachable");
        const QString noItems = AppText("NoWorkItems");
        const QStringList opened{"OpenWorkItemList"};
        // The empty answer is already known, so the tap reads nothing more. It shows that there
        // are none and holds the page's input once.
        QTest::newRow("empty list") << 200 << QByteArray("[]") << 200 << QByteArray("[]") << 1 << none
                                    << QStringList{} << QStringList{noItems} << 1 << 1;
        // The tap reads again and gets the fixture's five items: two reads, the list opens, and
        // nothing is held.
        QTest::newRow("failed, then answered") << 500 << QByteArray() << 0 << QByteArray() << 1 << five << opened
                                               << QStringList{failed} << 2 << 0;
        // The tap's fresh read finds none. The failure toast is followed by the no-items toast.
        QTest::newRow("failed, then empty") << 500 << QByteArray() << 200 << QByteArray("[]") << 1 << none
                                            << QStringList{} << QStringList{failed, noItems} << 2 << 1;
        // Both reads fail, so the count stays unknown and each failure is reported once.
        QTest::newRow("failed twice") << 500 << QByteArray() << 500 << QByteArray() << 1 << unknown << QStringList{}
                                      << QStringList{failed, failed} << 2 << 1;
        // Two taps still make only one more read. The first tap opens the list.
        QTest::newRow("failed, double tap") << 500 << QByteArray() << 0 << QByteArray() << 2 << five << opened
                                            << QStringList{failed} << 2 << 0;
    }
    void workItemsTile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, statusOnTap);
        QFETCH(QByteArray, bodyOnTap);
        QFETCH(int, taps);
        QFETCH(QString, countText);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, toasts);
        QFETCH(int, reads);
        QFETCH(int, holds);
        m_app->server.Journal().Clear();
        // A null body column becomes a missing body, so only the status is overridden.
        Answer(*m_app, "/api/workitems", status, body.isNull() ? std::nullopt : std::optional(body.toStdString()));
        HomeViewModel viewModel;
        const auto page = std::make_shared<RecordingPageNavigation>();
        // A recording page, so the test can count how often the page's input was held.
        viewModel.SetNavigation(page);
        // Nothing is known while the count loads: a tap shows nothing and asks nothing.
        QVERIFY(!viewModel.OpenWorkItemsCommand()->CanExecute({}));
        // Not busy before appearing, even though the tile cannot yet be used.
        QVERIFY(!viewModel.IsBusy());
        Appear(viewModel);

        // Removes the first answer so it cannot shape what the tap receives.
        m_app->server.Switches().Clear();
        // Zero means the tap gets the fixture's default answer.
        if (statusOnTap != 0)
            Answer(*m_app, "/api/workitems", statusOnTap,
                   bodyOnTap.isNull() ? std::nullopt : std::optional(bodyOnTap.toStdString()));
        // A control asks whether the command can run whenever it likes: asking does nothing.
        const qsizetype toldBefore = m_app->toasts.toasts.size();
        for (int ask = 0; ask < 3; ++ask)
            QVERIFY(viewModel.OpenWorkItemsCommand()->CanExecute({}));
        QCOMPARE(m_app->toasts.toasts.size(), toldBefore);
        // Still only the read made by appearing.
        QCOMPARE(m_app->Reads("/api/workitems").size(), 1);
        QVERIFY(!viewModel.IsBusy());
        // A tap asks, then runs the command when it may, as the tile does.
        for (int tap = 0; tap < taps; ++tap) {
            if (viewModel.OpenWorkItemsCommand()->CanExecute({}))
                viewModel.OpenWorkItemsCommand()->Execute({});
        }
        // Waits for any read the taps started to end before checking the results.
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(viewModel.WorkItemCountText(), countText);
        QCOMPARE(m_app->navigation->calls, calls);
        if (!calls.isEmpty())
            QCOMPARE(m_app->navigation->workItems->size(), 5);
        QStringList shown;
        for (const auto &toast : m_app->toasts.toasts)
            shown.append(toast.message);
        QCOMPARE(shown, toasts);
        // Counts the appearing read plus at most one read from the taps.
        QCOMPARE(m_app->Reads("/api/workitems").size(), reads);
        QCOMPARE(page->inputHolds, holds);
        // In every row, the guard is free at the end, whether something opened or not.
        QVERIFY(!IsNavigating());
    }

    // The greeting is a read, not a navigation: it neither waits for one nor ends one.
    void greetingLeavesTheNavigationFlagAlone()
    {
        HomeViewModel viewModel;
        // Set before appearing. The greeting must load even so, and must leave the flag as it
        // found it.
        ApplicationContext::Instance().SetIsNavigating(true);
        viewModel.OnAppearing();
        QTRY_COMPARE(viewModel.Greeting(), QStringLiteral("Łucja Søndergaard"));
        QTRY_VERIFY(!viewModel.IsBusy());
        QVERIFY(IsNavigating());
    }

    void patientsEntryFollowsUserMode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("toast");
        // Whatever opens nothing holds the page's input.
        QTest::addColumn<int>("holds");
        // Each mode the server returns leads to a different outcome. The third mode opens nothing
        // and shows the no-patients information.
        QTest::newRow("mode 1") << 200 << QByteArray("1") << QStringList{"OpenGroupList"} << QString() << 0;
        QTest::newRow("mode 2") << 200 << QByteArray("2") << QStringList{"OpenUserPatientList"} << QString() << 0;
        QTest::newRow("mode 3") << 200 << QByteArray("3") << QStringList{} << AppText("NoPatientsToShow") << 1;
        // A failed mode read shows the error, opens nothing and holds the input.
        QTest::newRow("failed read") << 500 << QByteArray() << QStringList{} << AppText("ServerUnreachable") << 1;
    }
    void patientsEntryFollowsUserMode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, calls);
        QFETCH(QString, toast);
        QFETCH(int, holds);
        // A null mode means the row only sets a failing status.
        Answer(*m_app, "/api/users/current/mode", status, mode.isNull() ? std::nullopt : std::optional(mode.toStdString()));
        HomeViewModel viewModel;
        const auto page = std::make_shared<RecordingPageNavigation>();
        viewModel.SetNavigation(page);

        viewModel.OpenPatientsCommand()->Execute({});
        // The guard is taken within Execute, before the mode read has answered.
        QVERIFY(IsNavigating());
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        // Released whether or not something was opened.
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        QCOMPARE(page->inputHolds, holds);
    }

    void searchAndCurrentPatient_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("navigating");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("search") << false << false << QStringList{"OpenPatientSearch"};
        QTest::newRow("current patient") << true << false << QStringList{"OpenCurrentPatient"};
        // While another navigation is under way, neither command opens anything.
        QTest::newRow("search while navigating") << false << true << QStringList{};
        QTest::newRow("current patient while navigating") << true << true << QStringList{};
    }
    void searchAndCurrentPatient()
    {
        QFETCH(bool, current);
        QFETCH(bool, navigating);
        QFETCH(QStringList, calls);
        HomeViewModel viewModel;
        ApplicationContext::Instance().SetIsNavigating(navigating);

        (current ? viewModel.OpenCurrentPatientCommand() : viewModel.OpenSearchCommand())->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        // A navigation under way keeps its flag; one that ended has released it.
        QCOMPARE(IsNavigating(), navigating);
    }

    void workItemsOpenWithLoadedList()
    {
        HomeViewModel viewModel;
        Appear(viewModel);
        // No waiting is needed: with the list already loaded, the navigation happens within
        // Execute.
        viewModel.OpenWorkItemsCommand()->Execute({});

        QCOMPARE(m_app->navigation->calls, QStringList{"OpenWorkItemList"});
        QVERIFY(m_app->navigation->workItems.has_value());
        QCOMPARE(m_app->navigation->workItems->size(), 5);
        QVERIFY(!IsNavigating());
    }

    void dateRange_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("holds");
        // A null body keeps the fixture's own entries, and today's list opens.
        QTest::newRow("today's entries") << QByteArray() << QStringList{"OpenDateRangeList"} << QString() << 0;
        QTest::newRow("no entries") << QByteArray("[]") << QStringList{} << AppText("EmptyDateRange") << 1;
        // A body that cannot be parsed is reported as a failure, not as an empty range.
        QTest::newRow("failed read") << QByteArray("{") << QStringList{} << AppText("ServerUnreachable") << 1;
    }
    void dateRange()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, calls);
        QFETCH(QString, toast);
        QFETCH(int, holds);
        // Only rows with a body override the answer. The status is always 200.
        if (!body.isNull())
            Answer(*m_app, "/api/daterange/", 200, body.toStdString());
        // Cleared here, so the path check at the end sees only this test's requests.
        m_app->server.Journal().Clear();
        HomeViewModel viewModel;
        const auto page = std::make_shared<RecordingPageNavigation>();
        viewModel.SetNavigation(page);
        // Counts how often the preloaded list is announced.
        QSignalSpy preloaded(&viewModel, &HomeViewModel::PreloadedDateRangeListChanged);

        // The command reads the range itself, so the page opens only with entries already in hand.
        viewModel.OpenDateRangeCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        QCOMPARE(page->inputHolds, holds);
        if (!calls.isEmpty())
            QCOMPARE(m_app->navigation->dateRange->size(), viewModel.PreloadedDateRangeList()->size());
        // A layout can bind the list: each answer announces it, and it reads by name.
        QCOMPARE(preloaded.size(), body == "{" ? 0 : 1);
        // Read through Qt's property system, the way a layout binding would read it.
        const auto bound = viewModel.property("PreloadedDateRangeList").value<HomeViewModel::DateRangeList>();
        QCOMPARE(bound.has_value(), viewModel.PreloadedDateRangeList().has_value());

        // Today to tomorrow, both with the same suffix.
        const QString expected = QStringLiteral("/api/daterange/") + QDate::currentDate().toString(u"yyyyMMdd")
            + QStringLiteral("000000/") + QDate::currentDate().addDays(1).toString(u"yyyyMMdd") + QStringLiteral("000000");
        // Any one request to the expected path is enough. Other requests in the journal are
        // ignored.
        bool asked = false;
        for (const auto &request : m_app->server.Journal().Requests())
            asked = asked || QString::fromStdString(request.path) == expected;
        QVERIFY(asked);
    }
};

QTEST_MAIN(TestHomeViewModel)
#include "tst_homeviewmodel.moc"
