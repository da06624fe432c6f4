// SPDX-License-Identifier: MIT
#include "app/screens/home/homeviewmodel.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::HomeViewModel;

namespace {
bool IsNavigating()
{
    return ApplicationContext::Instance().IsNavigating();
}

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
        bool countShown = false;
        bool greeted = false;
        const auto countConnection = connect(&viewModel, &HomeViewModel::WorkItemCountTextChanged, this,
                                             [&countShown] { countShown = true; });
        const auto greetingConnection = connect(&viewModel, &HomeViewModel::GreetingChanged, this,
                                                [&greeted] { greeted = true; });
        viewModel.OnAppearing();
        QTRY_VERIFY(countShown && greeted && !viewModel.IsBusy());
        disconnect(countConnection);
        disconnect(greetingConnection);
    }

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
        QCOMPARE(viewModel.WorkItemCountText(), QStringLiteral("\u2026 ") + AppText("WI"));
        Appear(viewModel);

        QCOMPARE(viewModel.Greeting(), QStringLiteral("Łucja Søndergaard"));
        QCOMPARE(viewModel.WorkItemCountText(), QStringLiteral("5 ") + AppText("WI"));
        QVERIFY(!IsNavigating());
        QVERIFY(viewModel.OpenWorkItemsCommand()->CanExecute({}));
        QVERIFY(m_app->toasts.toasts.isEmpty());

        // Coming back once the context has its accent colour takes it.
        QTRY_VERIFY(!ApplicationContext::Instance().AccentColor().isNull());
        Appear(viewModel);
        QCOMPARE(viewModel.HomeAccentColor(), QColor(ApplicationContext::Instance().AccentColor()));
    }

    // An empty answer says there are none; a failed read says only that it failed.
    void noWorkItems_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("empty list") << 200 << QByteArray("[]") << QStringLiteral("0 ") + AppText("WI")
                                    << QStringList{AppText("NoWorkItems")};
        QTest::newRow("failed read") << 500 << QByteArray() << QStringLiteral("\u2026 ") + AppText("WI")
                                     << QStringList{AppText("ServerUnreachable")};
    }
    void noWorkItems()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, countText);
        QFETCH(QStringList, toasts);
        Answer(*m_app, "/api/workitems", status, body.isNull() ? std::nullopt : std::optional(body.toStdString()));
        HomeViewModel viewModel;
        // Nothing is known before the load: no toast says there are none.
        QVERIFY(!viewModel.OpenWorkItemsCommand()->CanExecute({}));
        Appear(viewModel);

        QCOMPARE(viewModel.WorkItemCountText(), countText);
        QVERIFY(!viewModel.OpenWorkItemsCommand()->CanExecute({}));
        QStringList shown;
        for (const auto &toast : m_app->toasts.toasts)
            shown.append(toast.message);
        QCOMPARE(shown, toasts);
    }

    // The greeting is a read, not a navigation: it neither waits for one nor ends one.
    void greetingLeavesTheNavigationFlagAlone()
    {
        HomeViewModel viewModel;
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
        QTest::newRow("mode 1") << 200 << QByteArray("1") << QStringList{"OpenGroupList"} << QString();
        QTest::newRow("mode 2") << 200 << QByteArray("2") << QStringList{"OpenUserPatientList"} << QString();
        QTest::newRow("mode 3") << 200 << QByteArray("3") << QStringList{} << AppText("NoPatientsToShow");
        QTest::newRow("failed read") << 500 << QByteArray() << QStringList{} << AppText("ServerUnreachable");
    }
    void patientsEntryFollowsUserMode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, calls);
        QFETCH(QString, toast);
        Answer(*m_app, "/api/users/current/mode", status, mode.isNull() ? std::nullopt : std::optional(mode.toStdString()));
        HomeViewModel viewModel;

        viewModel.OpenPatientsCommand()->Execute({});
        QVERIFY(IsNavigating());
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
    }

    void searchAndCurrentPatient_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("navigating");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("search") << false << false << QStringList{"OpenPatientSearch"};
        QTest::newRow("current patient") << true << false << QStringList{"OpenCurrentPatient"};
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
        QTest::newRow("today's entries") << QByteArray() << QStringList{"OpenDateRangeList"} << QString();
        QTest::newRow("no entries") << QByteArray("[]") << QStringList{} << AppText("EmptyDateRange");
        QTest::newRow("failed read") << QByteArray("{") << QStringList{} << AppText("ServerUnreachable");
    }
    void dateRange()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, calls);
        QFETCH(QString, toast);
        if (!body.isNull())
            Answer(*m_app, "/api/daterange/", 200, body.toStdString());
        m_app->server.Journal().Clear();
        HomeViewModel viewModel;
        QSignalSpy preloaded(&viewModel, &HomeViewModel::PreloadedDateRangeListChanged);

        viewModel.OpenDateRangeCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        if (!calls.isEmpty())
            QCOMPARE(m_app->navigation->dateRange->size(), viewModel.PreloadedDateRangeList()->size());
        // A layout can bind the list: each answer announces it, and it reads by name.
        QCOMPARE(preloaded.size(), body == "{" ? 0 : 1);
        const auto bound = viewModel.property("PreloadedDateRangeList").value<HomeViewModel::DateRangeList>();
        QCOMPARE(bound.has_value(), viewModel.PreloadedDateRangeList().has_value());

        // Today to tomorrow, both with the same suffix.
        const QString expected = QStringLiteral("/api/daterange/") + QDate::currentDate().toString(u"yyyyMMdd")
            + QStringLiteral("000000/") + QDate::currentDate().addDays(1).toString(u"yyyyMMdd") + QStringLiteral("000000");
        bool asked = false;
        for (const auto &request : m_app->server.Journal().Requests())
            asked = asked || QString::fromStdString(request.path) == expected;
        QVERIFY(asked);
    }
};

QTEST_MAIN(TestHomeViewModel)
#include "tst_homeviewmodel.moc"
