// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"
#include "app/apptext.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "tests/app/appfixture.h"

#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::WorkItemListViewModel;
using TornelAppsDoctorWebApi::WorkItem;

namespace {
// This is the shared context in which the view model leaves its list and navigation flag, and the
// tests read those back.
ApplicationContext &Context()
{
    return ApplicationContext::Instance();
}

// Only PatientId and Text2 are set, which is all that the selection and navigation checks look at.
std::shared_ptr<WorkItem> ItemFor(int patientId)
{
    auto item = std::make_shared<WorkItem>();
    item->PatientId = patientId;
    item->Text2 = QStringLiteral("Discharge letter");
    return item;
}
} // namespace

class TestWorkItemListViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;

    // This counts journal entries whose path matches exactly; init clears the journal, so counts
    // start from zero in each test function.
    int Requests(const std::string &path) const
    {
        int count = 0;
        for (const auto &request : m_app->server.Journal().Requests())
            count += request.path == path;
        return count;
    }

    // By default the fixture's recording navigation is used, cast to the interface; a test may
    // pass a real navigation service instead.
    std::unique_ptr<WorkItemListViewModel> NewViewModel(std::shared_ptr<QoAppMobile::Core::IAppNavigationService> navigation = {})
    {
        return std::make_unique<WorkItemListViewModel>(
            std::make_shared<TornelAppsDoctorWebApi::PatientDataService>(),
            navigation ? navigation : std::static_pointer_cast<QoAppMobile::Core::IAppNavigationService>(m_app->navigation));
    }

private Q_SLOTS:
    // One fixture serves the whole case, and init resets it and signs in again before every test.
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
    }
    void init()
    {
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
        // The journal is cleared after signing in, so the requests made by SignIn do not count
        // toward the totals checked by Requests.
        m_app->server.Journal().Clear();
    }
    void cleanupTestCase() { m_app.reset(); }

    void listReadOnEveryAppearingAndDroppedInBetween()
    {
        auto viewModel = NewViewModel();
        // The home screen's list is shown until the read replaces it.
        viewModel->SetWorkItems(WebApis::ShareModels::RecordList<WorkItem>{ItemFor(1001)});

        // Appearing replaces the preset one-item list with the server's five items, and the
        // context holds the very same first item object.
        viewModel->OnAppearing();
        QTRY_VERIFY(!viewModel->IsLoading());
        QCOMPARE(viewModel->WorkItems()->size(), 5);
        QCOMPARE(Context().WorkItemList()->first(), viewModel->WorkItems()->first());

        // Off to the dictation and back.
        viewModel->OnDisappearing();
        // Disappearing empties both the view model's list and the context's, so the next appearing
        // must read again; that is why two requests are expected.
        QVERIFY(!viewModel->WorkItems());
        QVERIFY(!Context().WorkItemList());
        viewModel->OnAppearing();
        QTRY_VERIFY(!viewModel->IsLoading());
        QCOMPARE(viewModel->WorkItems()->size(), 5);
        QCOMPARE(Requests("/api/workitems"), 2);
    }

    void load_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("toasts");
        // A status of 0 means the server answers with its normal five items. A size of -1 means no
        // list at all: a 500 reply adds the ServerUnreachable toast, while a JSON null adds none.
        QTest::newRow("the user's items") << 0 << QByteArray() << 5 << QStringList();
        QTest::newRow("no items") << 200 << QByteArray("[]") << 0 << QStringList();
        QTest::newRow("failed read") << 500 << QByteArray() << -1 << QStringList{AppText("ServerUnreachable")};
        QTest::newRow("null reply") << 200 << QByteArray("null") << -1 << QStringList();
    }
    void load()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, size);
        QFETCH(QStringList, toasts);
        // Every row delays the reply by 100 ms, so the loading state can be checked before the
        // answer arrives.
        if (status)
            m_app->server.Switches().Set("/api/workitems",
                                         {.delay = std::chrono::milliseconds(100), .status = status,
                                          .body = body.isNull() ? std::nullopt : std::optional(body.toStdString())});
        else
            m_app->server.Switches().Set("/api/workitems", {.delay = std::chrono::milliseconds(100), .body = std::nullopt});
        auto viewModel = NewViewModel();
        Mvvm::Command *load = viewModel->LoadCommand();
        // The command object is the same on every call, so a refresh control bound once stays
        // connected to it.
        QCOMPARE(viewModel->LoadCommand(), load);
        QVERIFY(load->CanExecute({}));

        load->Execute({});
        QVERIFY(viewModel->IsLoading());
        QVERIFY(!load->CanExecute({}));
        // A second read does not start while one runs.
        viewModel->Load();
        QTRY_VERIFY(!viewModel->IsLoading());

        // The Load call made during the running read must not have sent a second request.
        QCOMPARE(Requests("/api/workitems"), 1);
        QCOMPARE(viewModel->WorkItems() ? int(viewModel->WorkItems()->size()) : -1, size);
        // The context holds a list exactly when the view model does, including the empty list from
        // the "no items" row.
        QCOMPARE(Context().WorkItemList().has_value(), size >= 0);
        // The refresh control is usable again; the page's empty text only for an empty answer.
        QVERIFY(load->CanExecute({}));
        QCOMPARE(viewModel->IsEmptyAnswer(), size == 0);
        QStringList shown;
        for (const auto &toast : m_app->toasts.toasts)
            shown.append(toast.message);
        QCOMPARE(shown, toasts);
    }

    void choosingAnItemOpensTheDictation_data()
    {
        QTest::addColumn<int>("patientId");
        QTest::newRow("its patient") << 1004;
        QTest::newRow("a patient that cannot be read") << 987654;
    }
    void choosingAnItemOpensTheDictation()
    {
        QFETCH(int, patientId);
        auto viewModel = NewViewModel();
        const auto item = ItemFor(patientId);
        // What a bound refresh control last heard: it asks again on every announcement.
        bool refreshUsable = true;
        connect(viewModel->LoadCommand(), &Mvvm::ICommand::CanExecuteChanged, this,
                [&] { refreshUsable = viewModel->LoadCommand()->CanExecute({}); });

        viewModel->ItemSelectedCommand()->Execute(QVariant::fromValue(item));
        // The navigation flag is set at once on Execute, and the refresh control already sees that
        // it cannot run until the opening ends.
        QVERIFY(Context().IsNavigating());
        QVERIFY(!refreshUsable);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenDictation"});
        QTRY_VERIFY(!viewModel->IsLoading());
        QVERIFY(refreshUsable);

        QCOMPARE(m_app->navigation->workItem, item);
        // Patient 1004 can be read from the fixture server, so its record is passed along; for
        // 987654 OpenDictation is still called, but without a record.
        QCOMPARE(m_app->navigation->record ? m_app->navigation->record->PatientId : -1,
                 patientId == 1004 ? 1004 : -1);
        QVERIFY(!Context().IsNavigating());
    }

    // The page reads its list again on appearing while it shows home's list, so a row can be
    // chosen while that read runs: the flag stays set until the later of the two has ended,
    // whichever ends first.
    void loadingLastsUntilTheListReadAndTheOpeningHaveEnded_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QByteArray>("failing");
        QTest::newRow("list read held, the opening's read fails") << QByteArray("/api/workitems") << QByteArray("/api/patientsbyid/");
        QTest::newRow("opening's read held, the list read fails") << QByteArray("/api/patientsbyid/") << QByteArray("/api/workitems");
    }
    void loadingLastsUntilTheListReadAndTheOpeningHaveEnded()
    {
        QFETCH(QByteArray, held);
        QFETCH(QByteArray, failing);
        // The stalled path gets no answer until the switches are cleared, and the other path
        // answers 500, which produces the one error toast.
        m_app->server.Switches().Set(held.toStdString(), {.stall = true});
        m_app->server.Switches().Set(failing.toStdString(), {.status = 500});
        auto viewModel = NewViewModel();
        viewModel->SetWorkItems(WebApis::ShareModels::RecordList<WorkItem>{ItemFor(1004)});

        viewModel->OnAppearing();
        viewModel->ItemSelectedCommand()->Execute(QVariant::fromValue(ItemFor(1004)));
        // The failed read is reported as it ends.
        QTRY_COMPARE_WITH_TIMEOUT(m_app->toasts.toasts.size(), 1, 20000);
        // Loading still holds because the stalled request has not ended.
        QVERIFY(viewModel->IsLoading());
        QVERIFY(!viewModel->LoadCommand()->CanExecute({}));

        // Clearing the switches releases the stalled reply; after it ends, loading stops and
        // navigation is no longer flagged.
        m_app->server.Switches().Clear();
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel->IsLoading(), 20000);
        QVERIFY(viewModel->LoadCommand()->CanExecute({}));
        QVERIFY(!Context().IsNavigating());
    }

    void unreadablePatientShowsTheMissingRecordAndBlocksNothing()
    {
        // The real navigation: it reports the missing record itself.
        auto viewModel = NewViewModel(std::make_shared<QoAppMobile::iOS::AppNavigationService>());

        viewModel->ItemSelectedCommand()->Execute(QVariant::fromValue(ItemFor(987654)));
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QTRY_VERIFY(!viewModel->IsLoading());

        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("NoPatientRecord"));
        QVERIFY(!Context().IsNavigating());
        // Nothing stays blocked: the list reads and the next choice goes through.
        QVERIFY(viewModel->LoadCommand()->CanExecute({}));
        // Choosing the same unreadable item again reaches navigation again and adds a second
        // toast.
        viewModel->ItemSelectedCommand()->Execute(QVariant::fromValue(ItemFor(987654)));
        QTRY_COMPARE(m_app->toasts.toasts.size(), 2);
    }

    void choicesThatOpenNothing_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<bool>("navigating");
        QTest::newRow("while another navigation runs") << QVariant::fromValue(ItemFor(1004)) << true;
        QTest::newRow("null work item") << QVariant::fromValue(std::shared_ptr<WorkItem>()) << false;
        QTest::newRow("no item") << QVariant() << false;
        QTest::newRow("not a work item") << QVariant(QStringLiteral("1004")) << false;
    }
    void choicesThatOpenNothing()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, navigating);
        // In the first row another navigation is already flagged; the choice must leave that flag
        // as it was.
        Context().SetIsNavigating(navigating);
        auto viewModel = NewViewModel();

        viewModel->ItemSelectedCommand()->Execute(item);
        // The short wait gives any queued work time to start, so the checks for no calls and no
        // requests mean something.
        QTest::qWait(50);

        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(m_app->server.Journal().Requests().empty());
        QVERIFY(!viewModel->IsLoading());
        QCOMPARE(Context().IsNavigating(), navigating);
    }
};

QTEST_MAIN(TestWorkItemListViewModel)
#include "tst_workitemlistviewmodel.moc"
