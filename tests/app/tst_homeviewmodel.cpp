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
    // nothing; the work-item load ends with the count's notification, the greeting load with
    // IsNavigating cleared.
    void Appear(HomeViewModel &viewModel)
    {
        bool countShown = false;
        const auto connection = connect(&viewModel, &HomeViewModel::WorkItemCountTextChanged, this,
                                        [&countShown] { countShown = true; });
        viewModel.OnAppearing();
        QTRY_VERIFY(countShown && !IsNavigating() && !viewModel.IsBusy());
        disconnect(connection);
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

    void noWorkItems_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty list") << 200 << QByteArray("[]");
        QTest::newRow("failed read") << 500 << QByteArray();
    }
    void noWorkItems()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Answer(*m_app, "/api/workitems", status, body.isNull() ? std::nullopt : std::optional(body.toStdString()));
        HomeViewModel viewModel;
        QVERIFY(!viewModel.OpenWorkItemsCommand()->CanExecute({}));
        Appear(viewModel);

        QCOMPARE(viewModel.WorkItemCountText(), QStringLiteral("0 ") + AppText("WI"));
        QVERIFY(!viewModel.OpenWorkItemsCommand()->CanExecute({}));
        // Asked twice, shown twice: before the load and after it.
        QCOMPARE(m_app->toasts.toasts.size(), 2);
        QCOMPARE(m_app->toasts.toasts.last().kind, 0);
        QCOMPARE(m_app->toasts.toasts.last().message, AppText("NoWorkItems"));
    }

    void greetingSkippedWhileNavigating()
    {
        HomeViewModel viewModel;
        ApplicationContext::Instance().SetIsNavigating(true);
        Appear(viewModel);
        QCOMPARE(viewModel.Greeting(), QString());
        QVERIFY(!IsNavigating());
    }

    void patientsEntryFollowsUserMode_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("mode 1") << 200 << QByteArray("1") << QStringList{"OpenGroupList"};
        QTest::newRow("mode 2") << 200 << QByteArray("2") << QStringList{"OpenUserPatientList"};
        QTest::newRow("mode 3") << 200 << QByteArray("3") << QStringList{};
        QTest::newRow("failed read") << 500 << QByteArray() << QStringList{};
    }
    void patientsEntryFollowsUserMode()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, calls);
        Answer(*m_app, "/api/users/current/mode", status, mode.isNull() ? std::nullopt : std::optional(mode.toStdString()));
        HomeViewModel viewModel;

        viewModel.OpenPatientsCommand()->Execute({});
        QVERIFY(IsNavigating());
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), calls.isEmpty() ? 1 : 0);
        if (calls.isEmpty())
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("UnknownUserMode"));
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

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QVERIFY(!viewModel.IsBusy());
    }

    void workItemsOpenWithLoadedList()
    {
        HomeViewModel viewModel;
        Appear(viewModel);
        viewModel.OpenWorkItemsCommand()->Execute({});

        QCOMPARE(m_app->navigation->calls, QStringList{"OpenWorkItemList"});
        QVERIFY(m_app->navigation->workItems.has_value());
        QCOMPARE(m_app->navigation->workItems->size(), 5);
        QVERIFY(viewModel.IsBusy());
    }

    void dateRange_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("toasts");
        QTest::newRow("today's entries") << QByteArray() << QStringList{"OpenDateRangeList"} << 0;
        QTest::newRow("no entries") << QByteArray("[]") << QStringList{} << 1;
        QTest::newRow("failed read") << QByteArray("{") << QStringList{} << 0;
    }
    void dateRange()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, calls);
        QFETCH(int, toasts);
        if (!body.isNull())
            Answer(*m_app, "/api/daterange/", 200, body.toStdString());
        m_app->server.Journal().Clear();
        HomeViewModel viewModel;
        QSignalSpy preloaded(&viewModel, &HomeViewModel::PreloadedDateRangeListChanged);

        viewModel.OpenDateRangeCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, calls);
        QVERIFY(!IsNavigating());
        QCOMPARE(m_app->toasts.toasts.size(), toasts);
        if (toasts)
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("EmptyDateRange"));
        if (!calls.isEmpty())
            QCOMPARE(m_app->navigation->dateRange->size(), viewModel.PreloadedDateRangeList()->size());
        // A layout can bind the list: each read announces it, and it reads by name.
        QCOMPARE(preloaded.size(), 1);
        const auto bound = viewModel.property("PreloadedDateRangeList").value<HomeViewModel::DateRangeList>();
        QCOMPARE(bound.has_value(), viewModel.PreloadedDateRangeList().has_value());
        // A failed read leaves no list at all: the command logs it.
        QCOMPARE(m_app->ErrorEntries().isEmpty(), body != "{");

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
