// SPDX-License-Identifier: MIT
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "platform/camera/framesource.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/signalwait.h"
#include "platform/mvvm/viewfactory.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "tests/app/pageitems.h"
#include "tests/app/samplepatient.h"
#include "uitools-ios/settingsstore.h"
#include "app/settingskeys.h"
#include "app/mobileapp.h"
#include "core/rowcolorconverters.h"
#include "webapi/grouplistservice.h"

#include <QFont>
#include <QLocale>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

using namespace QoAppMobile::iOS;

namespace {
// Sends each character of text to the window as its own key click. QChar::toLatin1 gives 0 for
// characters outside Latin-1, so only Latin-1 text types as written; every caller here passes
// plain ASCII.
void Type(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The camera's source picker, cancelled once `release` fires: the page stays busy until the
// test has seen it so.
QCoro::Task<QString> CancelledOnRelease(QPointer<QTimer> release)
{
    // If the timer is gone, the QPointer is null and the picker returns at once. Otherwise the
    // coroutine suspends until the timer's timeout, with the timer also as the wait's context, and
    // then yields an empty string.
    if (release)
        co_await Mvvm::WaitForSignal(release.data(), &QTimer::timeout, release.data());
    co_return QString();
}
} // namespace

// The pages loaded offscreen with their view models in a phone-sized window, driven through
// their controls and the keyboard.
class TestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // The single window that hosts every test's page stack; it is created once in initTestCase and
    // outlives each stack.
    std::unique_ptr<QQuickWindow> m_window;
    // Replaced by each Show and reset in cleanup, so every test starts with no page in the window.
    std::unique_ptr<Mvvm::NavigationPage> m_stack;
    // Kept for the whole run; the patient file test reads its "emptyField" resource to compare the
    // reference field's colour.
    std::unique_ptr<MobileApp> m_application;

    // Shows a navigation stack whose root is the page of `ViewModel`.
    template <class ViewModel>
    ViewModel *Show(const std::function<void(ViewModel &)> &handOver = {})
    {
        // The page and its view model come from the factory registration for ViewModel.
        std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<ViewModel>();
        // handOver is optional; when it is given, it runs on the new view model before the page is
        // wrapped in a stack and parented, so the data it sets is in place before the page appears
        // in the window.
        if (handOver)
            handOver(*qobject_cast<ViewModel *>(Mvvm::ViewFactory::BindingContext(page.get())));
        // The stack takes ownership of the page as its root; assigning it replaces any earlier
        // stack.
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), std::move(page));
        // Parenting the stack's view into the window's content item makes the page visible and
        // lets it take focus and key events.
        m_stack->View()->setParentItem(m_window->contentItem());
        // Right after construction the top page is the root passed in, so this is the same view
        // model handOver saw. The result is null if the cast fails, which the tests check with
        // QVERIFY.
        auto *viewModel = qobject_cast<ViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
        return viewModel;
    }

    // The last page in the stack's list is the one on screen; after a push, such as the settings
    // page, controls resolve on the pushed page.
    QQuickItem *Top() const { return m_stack->Pages().last(); }

    // Looks the name up only on the top page, so after Escape pops a page, the same names resolve
    // on the login page again.
    QQuickItem *Control(const char *name) const { return PageControl(Top(), name); }

    void Click(QQuickItem *item) { ClickItem(m_window.get(), item); }

private Q_SLOTS:
    // Order matters: the fixture must have started before Forms is initialised and the login,
    // settings and home page layouts are registered with the factory, and all of this happens
    // before the window exists.
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        IOS::Forms::Init();
        Mvvm::ViewFactory::Register<LoginViewModel>(PageLayout(u"LoginPage"));
        Mvvm::ViewFactory::Register<SettingsViewModel>(PageLayout(u"SettingsPage"));
        Mvvm::ViewFactory::Register<HomeViewModel>(PageLayout(u"HomePage"));
        // Binds the group list interface to GroupListService in the fixture's container, so
        // resolving the interface yields that concrete service.
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
        // The application object: its resources hold the empty-field style. It pairs every page.
        m_application = std::make_unique<MobileApp>();
        m_window = std::make_unique<QQuickWindow>();
        // A 400 by 760 window; the layouts are checked at this size, including the 48-pixel row
        // heights.
        m_window->resize(400, 760);
        m_window->show();
        // Key clicks and focus checks need an exposed and active window, so every test waits on
        // this once here.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
    }
    // Every test compares navigation calls, toasts and the session from an empty start, which
    // relies on this reset running before it.
    void init() { m_app->Reset(); }
    // Dropping the stack removes the page from the window, so the next Show starts clean.
    void cleanup() { m_stack.reset(); }
    // Teardown runs in reverse order of creation: the window first, then the application object,
    // then the fixture.
    void cleanupTestCase()
    {
        m_window.reset();
        m_application.reset();
        m_app.reset();
    }

    // Signs in with the keyboard alone, then signs out from the same page.
    void loginByKeyboard()
    {
        auto *viewModel = Show<LoginViewModel>();
        QVERIFY(viewModel);
        // The version text arrives after the page is shown, so this polls until it appears.
        QTRY_VERIFY(!viewModel->AppVersionText().isEmpty());
        // With both fields empty, the login button stays disabled.
        QVERIFY(!Control("loginButton")->isEnabled());
        QVERIFY(!Control("logoutButton")->isVisible());

        // On first display, focus lands in the user name field, so typing goes there without a
        // click.
        QTRY_VERIFY(Control("userName")->hasActiveFocus());
        Type(m_window.get(), QStringLiteral("doctor"));
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(Control("password")->hasActiveFocus());
        Type(m_window.get(), QStringLiteral("demo1234"));
        // The typed text reaches the view model's properties directly, with no separate submit
        // step.
        QCOMPARE(viewModel->UserName(), QStringLiteral("doctor"));
        QCOMPARE(viewModel->Password(), QStringLiteral("demo1234"));
        QVERIFY(Control("loginButton")->isEnabled());

        // Return in the password field starts the login; success is seen only as an OpenHome
        // navigation call.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QTRY_VERIFY(!viewModel->IsBusy());

        // Shown again, the page offers the sign-out, which empties the fields.
        viewModel->OnAppearing();
        QVERIFY(Control("signedIn")->isVisible());
        QVERIFY(!Control("userName")->isVisible());
        Click(Control("logoutButton"));
        // Checked without polling: sign-out has ended the session by the time the click returns.
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(Control("userName")->property("text").toString(), QString());
        QVERIFY(Control("userName")->isVisible());
        QVERIFY(!Control("loginButton")->isEnabled());
    }

    // A rejected login leaves exactly one toast with the LoginFailed text, makes no navigation
    // call and leaves only the root page on the stack.
    void wrongPasswordShowsToastAndStays()
    {
        auto *viewModel = Show<LoginViewModel>();
        viewModel->SetUserName(QStringLiteral("doctor"));
        viewModel->SetPassword(QStringLiteral("wrong"));
        Click(Control("loginButton"));
        QTRY_VERIFY(!viewModel->IsBusy());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("LoginFailed"));
        QVERIFY(m_app->navigation->calls.isEmpty());
        QCOMPARE(m_stack->Pages().size(), 1);
    }

    void settingsOpenFromLoginAndTest()
    {
        // The fixture's server address is stored before the login page is shown, so the settings
        // page opens with it filled in.
        XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(ServerAddressKey), m_app->BaseUrl());
        Show<LoginViewModel>();
        Click(Control("settingsButton"));
        // The settings button pushes a second page rather than replacing the login page.
        QTRY_COMPARE(m_stack->Pages().size(), 2);
        auto *settings = qobject_cast<SettingsViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
        QVERIFY(settings);
        QTRY_COMPARE(Control("serverAddress")->property("text").toString(), m_app->BaseUrl());
        QVERIFY(Control("deviceId")->property("text").toString().contains(QLatin1String("Device ID")));

        QTRY_VERIFY(Control("serverAddress")->hasActiveFocus());
        // The button shows that the test it started still runs, and is free again after it.
        m_app->server.Switches().Set("/api/info", {.stall = true});
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(!Control("testButton")->isEnabled());
        QVERIFY(settings->IsBusy());
        // Clearing the switches releases the held request, letting the test finish.
        m_app->server.Switches().Clear();
        QTRY_VERIFY(Control("testButton")->isEnabled());
        QVERIFY(!settings->IsBusy());
        QTRY_VERIFY(Control("status1")->isVisible());
        QCOMPARE(settings->StatusText1(), AppText("ConnectionOk"));
        // The fourth status line's indicator must equal this exact RGB value after a successful
        // test.
        QCOMPARE(Control("status4")->property("indicator").value<QColor>(), QColor(0, 128, 0));

        // Escape goes back to the login page.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(m_stack->Pages().size(), 1);
    }

    // SignIn must return 0 before the home page is shown; the greeting and the work item count
    // depend on the session.
    void homeShowsGreetingAndTilesRunCommands()
    {
        QCOMPARE(m_app->SignIn(), 0);
        auto *viewModel = Show<HomeViewModel>();
        QVERIFY(viewModel);
        QTRY_COMPARE(Control("greeting")->property("text").toString(), QStringLiteral("Łucja Søndergaard"));
        // The count text is the number, a space, then the "WI" app text; five work items are
        // expected here.
        QTRY_COMPARE(Control("workItemCount")->property("text").toString(), QStringLiteral("5 ") + AppText("WI"));
        QTRY_VERIFY(!viewModel->IsBusy());
        // Home's accent colour is read beside the rest; no read outlives the test.
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().AccentColor().isNull());

        // The tile's label property is "Text" with a capital T, unlike the "text" property of
        // plain controls.
        QCOMPARE(Control("search")->property("Text").toString(), AppText("PatientSearchButton"));
        Click(Control("search"));
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientSearch"});
        Click(Control("workitems"));
        // Navigation calls accumulate in order, so the second tile adds to the list instead of
        // replacing it.
        QTRY_COMPARE(m_app->navigation->calls, (QStringList{"OpenPatientSearch", "OpenWorkItemList"}));
    }

    void searchByKeyboard()
    {
        auto *viewModel = Show<PatientSearchViewModel>();
        QVERIFY(viewModel);
        // The search button starts disabled, and the busy indicator is hidden.
        QVERIFY(!Control("searchButton")->isEnabled());
        QVERIFY(!Control("busy")->isVisible());

        QTRY_VERIFY(Control("patientIdentifier")->hasActiveFocus());
        Type(m_window.get(), QStringLiteral("P-0001"));
        QCOMPARE(viewModel->PatientIdentifier(), QStringLiteral("P-0001"));
        QVERIFY(Control("searchButton")->isEnabled());
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientByIdentifier"});
        QTRY_VERIFY(!viewModel->IsBusy());

        // Emptied, the field still searches: an empty identifier counts as typed.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(m_window.get(), Qt::Key_Backspace);
        QVERIFY(viewModel->PatientIdentifier().isEmpty());
        QVERIFY(Control("searchButton")->isEnabled());
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(Control("searchButton")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        // The second search, started with Space on the focused button, brings the calls to two.
        QTRY_COMPARE(m_app->navigation->calls.size(), 2);
        // Scan does nothing while a lookup still runs.
        QTRY_VERIFY(!viewModel->IsBusy());

        // The scan button takes Enter; the page is busy while the camera is open.
        QTimer release;
        release.setSingleShot(true);
        // The picker captures release by reference and wraps it in a QPointer. It is reset to
        // nullptr below, so no later scan calls a picker that points at this local timer once it
        // is gone.
        Camera::FrameSource::SetSourcePicker([&release] { return CancelledOnRelease(&release); });
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(Control("scanButton")->hasActiveFocus());
        KeyPressedAnew(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(Control("busy")->isVisible());
        // A zero-interval single shot fires on the next event loop turn and ends the picker with
        // an empty string.
        release.start(0);
        QTRY_VERIFY(!Control("busy")->isVisible());
        Camera::FrameSource::SetSourcePicker(nullptr);
        // A cancelled scan makes no navigation call, so the count stays at the two searches.
        QCOMPARE(m_app->navigation->calls.size(), 2);
    }

    void workItemRowsShowTheirItemsAndOpenTheDictation()
    {
        QCOMPARE(m_app->SignIn(), 0);
        auto *viewModel = Show<WorkItemListViewModel>();
        QVERIFY(viewModel);
        // Rows are built after the list arrives, so this waits until all five work item texts
        // exist.
        QTRY_COMPARE(FindAll(Top(), "workItemText").size(), 5);
        QVERIFY(!Control("busy")->isVisible());

        const QList<QQuickItem *> texts = FindAll(Top(), "workItemText");
        QCOMPARE(texts.first()->property("text").toString(), QStringLiteral("Arztbrief Entlassung"));
        QCOMPARE(Texts(FindAll(Top(), "patientCode")).mid(0, 2), (QStringList{"P-0001", "P-0004"}));
        // The expected date uses the current locale's short format, so the check holds under any
        // locale.
        QCOMPARE(FindAll(Top(), "date").first()->property("text").toString(),
                 QLocale().toString(QDate(2026, 1, 10), QLocale::ShortFormat));
        // Only the second item is marked.
        const QList<QQuickItem *> flags = FindAll(Top(), "flag");
        QVERIFY(!flags[0]->isVisible());
        QVERIFY(flags[1]->isVisible());
        QCOMPARE(flags[1]->property("text").toString(), AppText("FlagLabel") + QStringLiteral(": yes"));
        // Zebra rows, each tall enough to tap, with text large enough to read.
        QQuickItem *first = RowOf(texts[0]);
        QCOMPARE(first->property("color").value<QColor>(), QColor(QStringLiteral("#E0F2F1")));
        QCOMPARE(RowOf(texts[1])->property("color").value<QColor>(), QColor(Qt::white));
        // Rows and the refresh button must be at least 48 pixels tall, and the flag text at least
        // 14 pixels.
        QVERIFY(first->height() >= 48);
        QVERIFY(Control("refreshButton")->height() >= 48);
        QVERIFY(flags[1]->property("font").value<QFont>().pixelSize() >= 14);

        // A tap opens the dictation for that item; Enter on a focused row does the same.
        Click(texts[1]);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenDictation"});
        // The tapped second row hands its own work item to the navigation, so its patient code is
        // P-0004.
        QCOMPARE(m_app->navigation->workItem->PatientCode, QStringLiteral("P-0004"));
        QTRY_VERIFY(!viewModel->IsLoading());
        // Tab from the focused first row moves focus to the second row, and Return there opens the
        // dictation a second time.
        first->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(RowOf(texts[1])->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(m_app->navigation->calls.size(), 2);
        QTRY_VERIFY(!viewModel->IsLoading());

        // Refresh reads the list again.
        m_app->server.Journal().Clear();
        Click(Control("refreshButton"));
        QTRY_COMPARE(m_app->server.Journal().Requests().size(), size_t(1));
        QTRY_VERIFY(Control("refreshButton")->isEnabled());
    }

    void dateRangeRowsShowTimesAndPatientsAndOpenTheFile()
    {
        QCOMPARE(m_app->SignIn(), 0);
        auto *viewModel = Show<DateRangeListViewModel>();
        QVERIFY(viewModel);
        QTRY_COMPARE(FindAll(Top(), "patientName").size(), 5);
        QTRY_VERIFY(!viewModel->IsLoading());

        const QList<QQuickItem *> names = FindAll(Top(), "patientName");
        // Copies the view model's entries so that the displayed rows can be compared with their
        // source data.
        const auto entries = *viewModel->Entries();
        // The name shows the family name in upper case, a space, then the given name.
        QCOMPARE(names.first()->property("text").toString(),
                 entries.first()->Patient->FamilyName.toUpper() + QLatin1Char(' ')
                     + entries.first()->Patient->GivenName);
        QCOMPARE(FindAll(Top(), "patientCode").first()->property("text").toString(),
                 entries.first()->Patient->PatientCode);
        const QString start = entries.first()->Date1->time().toString(u"HH:mm");
        const QString end = entries.first()->Date2->time().toString(u"HH:mm");
        // Start and end times are in HH:mm, joined by a spaced en dash.
        QCOMPARE(FindAll(Top(), "time").first()->property("text").toString(), start + QStringLiteral(" \u2013 ") + end);
        QVERIFY(RowOf(names[0])->height() >= 48);

        // A tap opens the entry's patient; the same row can be chosen again afterwards.
        Click(names[2]);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientFile"});
        QCOMPARE(m_app->navigation->record->PatientId, entries[2]->Patient->PatientId);
        // Tapping the same row again still navigates, bringing the calls to two.
        Click(names[2]);
        QTRY_COMPARE(m_app->navigation->calls.size(), 2);
        // Tab from the third row moves to the fourth, and Space opens that entry's patient, so the
        // record becomes entries[3].
        RowOf(names[2])->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QTRY_COMPARE(m_app->navigation->calls.size(), 3);
        QCOMPARE(m_app->navigation->record->PatientId, entries[3]->Patient->PatientId);
    }

    void patientListShowsRowsAndOpensTheChosenPatient()
    {
        QCOMPARE(m_app->SignIn(), 0);
        // The list is fetched straight from the service and awaited, then handed over before the
        // page is stacked, so the page has no load of its own to wait for.
        const auto patients = WaitFor(TornelAppsDoctorWebApi::PatientDataService().GetUserPatientListAsync());
        QVERIFY(patients);
        auto *viewModel = Show<PatientListViewModel>([&](PatientListViewModel &list) {
            list.SetPatients(patients);
            list.ListMode = 1;
        });
        // Rows are created after the page appears, so this polls until the second row exists.
        QTRY_VERIFY(Control("patientRow1"));
        QCOMPARE(Control("patients")->property("count").toInt(), 10);
        // The first row takes the colour named by the RowColor constant; the second is white.
        const QColor tinted = QColor::fromString(QLatin1String(QoAppMobile::Core::RowColors::RowColor));
        QCOMPARE(Control("patientRow0")->property("color").value<QColor>(), tinted);
        QCOMPARE(Control("patientRow1")->property("color").value<QColor>(), QColor(Qt::white));
        QVERIFY(Control("patientRow0")->height() >= 48);
        QVERIFY(!Control("emptyList")->isVisible());

        Click(Control("patientRow1"));
        // Compared without polling: the tap navigates before Click returns, passing the second
        // patient's id.
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenPatientById"});
        QCOMPARE(m_app->navigation->patientId, patients->at(1)->PatientId);

        // From the keyboard: Tab passes the refresh control, reaches the list at the row
        // tapped last; Down, Enter.
        Control("refreshButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QCOMPARE(m_window->activeFocusItem(), Control("patientRow1"));
        // Down moves to the third row, and Return opens that patient.
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_app->navigation->calls, (QStringList{"OpenPatientById", "OpenPatientById"}));
        QCOMPARE(m_app->navigation->patientId, patients->at(2)->PatientId);

        // The refresh control reads the list again, showing the busy indicator meanwhile.
        Click(Control("refreshButton"));
        // Loading and the busy indicator are already set when the click returns, and both clear
        // once the read ends.
        QVERIFY(viewModel->IsLoading());
        QVERIFY(Control("busy")->isVisible());
        QTRY_VERIFY(!viewModel->IsLoading());
        QVERIFY(!Control("busy")->isVisible());
        QVERIFY(Control("refreshButton")->isEnabled());
    }

    void groupListReadsGroupsAndOpensOne()
    {
        QCOMPARE(m_app->SignIn(), 0);
        Show<GroupListViewModel>();
        // Waits for the fourth row to exist, then expects exactly four groups.
        QTRY_VERIFY(Control("groupRow3"));
        QCOMPARE(Control("groups")->property("count").toInt(), 4);
        Click(Control("groupRow1"));
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenGroupPatientList"});
        // The second row here opens the group whose id is Decimal(2).
        QCOMPARE(m_app->navigation->groupId, Runtime::Decimal(2));
    }

    // Each row gives a reference value and whether the reference field is expected to show the
    // empty-field style.
    void patientFileShowsThePatientAndItsActions_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("styled");
        QTest::newRow("with a reference") << "R05000" << false;
        QTest::newRow("without a reference") << "" << true;
    }
    void patientFileShowsThePatientAndItsActions()
    {
        QFETCH(QString, reference);
        QFETCH(bool, styled);
        const auto patient = SamplePatient(reference);
        Show<PatientFileViewModel>([&](PatientFileViewModel &file) { file.SetRecord(patient); });

        // The name shows the family name in upper case followed by the given name, as on the date
        // range list.
        QTRY_COMPARE(Control("patientName")->property("text").toString(), QStringLiteral("MÜLLER Anna"));
        QVERIFY(Control("patientCode")->property("text").toString().contains(QLatin1String("P-0001")));
        QVERIFY(Control("patientCode")->property("text").toString().contains(QLatin1String("1001")));
        QVERIFY(Control("address")->property("text").toString().startsWith(QString::fromUtf8("Hauptstraße 12")));
        const auto *style = qobject_cast<Mvvm::Style *>(m_application->Resource("emptyField").value<QObject *>());
        QVERIFY(style);
        // The reference field's colour equals the empty-field style's text colour exactly when the
        // row expects styling.
        QTRY_COMPARE(Control("reference")->property("color").value<QColor>() == style->TextColor(), styled);
        // The field shows the reference itself only when one exists; with an empty reference, its
        // text differs from the empty string.
        QCOMPARE(Control("reference")->property("text").toString() == reference, !styled);
        // Each control is checked for existence first, because Control returns null for an unknown
        // name.
        QVERIFY(Control("unavailable1") && !Control("unavailable1")->isEnabled());
        QVERIFY(Control("unavailable2") && !Control("unavailable2")->isEnabled());
        QVERIFY(Control("dictationButton")->height() >= 48);

        Click(Control("photoButton"));
        // The photo button navigates before Click returns, so this is compared without polling.
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenPhotoCapture"});
        // Back on the page, nothing blocks it though its busy flag stays set.
        Click(Control("dictationButton"));
        // Without a reference the dictation button makes no navigation call; with one, it opens
        // the dictation after the photo capture.
        QCOMPARE(m_app->navigation->calls, styled ? QStringList{"OpenPhotoCapture"}
                                                  : QStringList({"OpenPhotoCapture", "OpenDictation"}));
    }
};

// Creates the application object and runs each private slot in declaration order, with init before
// and cleanup after each test.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"
