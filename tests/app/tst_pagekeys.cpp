// SPDX-License-Identifier: MIT
// Enter on the focused button of every page runs its command once: one key press, one login,
// one search, one recording, one upload, one sign-out. Counted where the view model's work
// shows (the navigation it asks for, the requests the server received, the recordings and
// uploads), and at the button, which must be pressed once. Whatever the command did to its
// button (disabled or hid it), the focus stays on a control of the page. On a list, Enter
// opens the row the arrows reached, also back on the list after opening one.
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "platform/camera/framesource.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/dictationfixture.h"
#include "tests/app/pageitems.h"

#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace QoAppMobile::iOS;

using CreatePage = std::function<std::unique_ptr<QQuickItem>()>;
// Readies the view model (signed in, data handed over, a recording or a photo made).
using Prepare = std::function<void(QObject &viewModel, DictationFixture &app)>;
// How many times the command has run so far.
using Count = std::function<int(QObject &viewModel, DictationFixture &app)>;
// Registering the std::function types lets them be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(CreatePage)
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Count)

namespace {
// An empty view model for the bottom page, so the page under test is always pushed over another
// page, as in the app.
class RootViewModel : public Mvvm::ViewModelBase
{
};

template <class ViewModel>
CreatePage PageOf()
{
    // Creating the page is put off until the row runs; the data function only stores this factory.
    return [] { return Mvvm::ViewFactory::CreatePage<ViewModel>(); };
}

// Reset at the start of each row and raised by CountedCancel, so the camera rows count how often
// the source dialog opened.
int CameraOpened = 0;

// The camera's source dialog, cancelled.
QCoro::Task<QString> CountedCancel()
{
    ++CameraOpened;
    // An empty result stands for a cancelled dialog, so no photo or scan follows the opening that
    // was counted.
    co_return QString();
}

Count Navigations()
{
    // Counts every navigation the fixture has recorded, whatever its target.
    return [](QObject &, DictationFixture &app) { return int(app.navigation->calls.size()); };
}
Count ServerRequests()
{
    return [](QObject &, DictationFixture &app) { return int(app.server.Journal().Requests().size()); };
}
Count Uploads()
{
    return [](QObject &, DictationFixture &app) { return int(app.server.Uploads().ReceivedParts().size()); };
}

// Whether the keyboard focus is on a control of `page` that shows it: one that Tab stops at.
bool FocusShownOn(const QQuickWindow &window, const QQuickItem *page)
{
    const QQuickItem *focused = window.activeFocusItem();
    // A focus item that Tab skips, or that is disabled or hidden, does not count as shown focus
    // even if it lies inside the page.
    if (!focused || !focused->activeFocusOnTab() || !focused->isEnabled() || !focused->isVisible())
        return false;
    // Walks up the parent chain; the result is true only if the page is the focused item itself or
    // one of its ancestors.
    for (; focused; focused = focused->parentItem()) {
        if (focused == page)
            return true;
    }
    return false;
}

Prepare With(std::initializer_list<std::pair<const char *, QVariant>> properties)
{
    // Copied into a QList because the initializer_list's elements do not outlive this call, while
    // the returned lambda runs later.
    const QList<std::pair<const char *, QVariant>> kept(properties);
    return [kept](QObject &viewModel, DictationFixture &) {
        for (const auto &[name, value] : kept)
            viewModel.setProperty(name, value);
    };
}

Prepare Dictation(bool recorded)
{
    return [recorded](QObject &viewModel, DictationFixture &app) {
        auto &dictation = static_cast<DictationViewModel &>(viewModel);
        dictation.SetRecord(app.Patient());
        // Waits until recording is possible and the view model is idle, so the press or the
        // recording below is not lost to a busy state.
        QTRY_VERIFY(dictation.RecordCommand()->CanExecute({}));
        QTRY_VERIFY(!dictation.IsWorking());
        if (recorded)
            RecordFor(dictation, 300);
    };
}

Prepare PhotoTaken(const QString &imagePath)
{
    return [imagePath](QObject &viewModel, DictationFixture &app) {
        auto &photo = static_cast<PhotoCaptureViewModel &>(viewModel);
        photo.SetRecord(app.Patient());
        // Points the frame source at the saved image; cleanup unsets the variable again so later
        // rows do not use it.
        qputenv(Camera::FrameSource::SourceVariable, imagePath.toLocal8Bit());
        QCoro::waitFor(photo.TakePhotoAsync());
        QVERIFY(photo.CurrentPhoto());
        // The send row starts from a taken photo with a reference already chosen.
        QTRY_VERIFY(photo.References()->SelectedReference());
    };
}
} // namespace

class TestPageKeys : public QObject
{
    Q_OBJECT

    /// The doctor's own patient list shown over a root page in the test window.
    struct ShownList
    {
        // Owns the pages; viewModel and page below are non-owning pointers that stay valid only
        // while the stack lives.
        std::unique_ptr<Mvvm::NavigationPage> stack;
        PatientListViewModel *viewModel = nullptr;
        QQuickItem *page = nullptr;
    };
    ShownList ShowOwnPatientList() const
    {
        ShownList shown;
        shown.stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(),
                                                             Mvvm::ViewFactory::CreatePage<RootViewModel>());
        // Parented to the window's content item so the pages are shown in the test window and can
        // take key focus.
        shown.stack->View()->setParentItem(m_window->contentItem());
        std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<PatientListViewModel>();
        shown.viewModel = static_cast<PatientListViewModel *>(Mvvm::ViewFactory::BindingContext(page.get()));
        // Handed over, as the home screen does: the list is not read as the page shows.
        shown.viewModel->SetPatients(WaitFor(TornelAppsDoctorWebApi::PatientDataService().GetUserPatientListAsync()));
        shown.viewModel->ListMode = PatientListViewModel::OwnListMode;
        QCoro::waitFor(shown.stack->PushAsync(std::move(page), false));
        // The list page is the one just pushed on top of the root page.
        shown.page = shown.stack->Pages().last();
        return shown;
    }

    std::unique_ptr<DictationFixture> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<DictationFixture>();
        QVERIFY(m_app->started);
        IOS::Forms::Init();
        MobileApp::CreateRootPage();
        Mvvm::ViewFactory::Register<RootViewModel>(QUrl::fromLocalFile(QFINDTESTDATA("data/RootPage.qml")));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 760);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Activating the window lets the simulated key presses reach its focused item.
        m_window->requestActivate();
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#8d6e63")));
        // The image is written once for the whole test case and read by the photo send row.
        QVERIFY(picture.save(m_files.filePath(QStringLiteral("wound.png"))));
    }
    // Signed in, with the reference items loaded.
    void init() { m_app->Prepare(); }
    void cleanup()
    {
        // Camera settings from one row are undone so they never leak into the next.
        Camera::FrameSource::SetSourcePicker(nullptr);
        qunsetenv(Camera::FrameSource::SourceVariable);
    }
    void cleanupTestCase()
    {
        // The window goes first, before the fixture that its pages use.
        m_window.reset();
        m_app.reset();
    }

    void enterRunsTheFocusedButtonsCommandOnce_data()
    {
        QTest::addColumn<CreatePage>("createPage");
        // handOver runs before the page is pushed, prepare after it is shown.
        QTest::addColumn<Prepare>("handOver"); // before the page shows
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<Count>("count");
        // An empty function; the test checks it before calling, so a row with none skips that
        // step.
        const Prepare none;
        const Prepare patient = [](QObject &viewModel, DictationFixture &app) {
            viewModel.setProperty("Record", QVariant::fromValue(app.Patient()));
        };
        const Count cameraOpened = [](QObject &, DictationFixture &) { return CameraOpened; };
        QTest::newRow("login") << PageOf<LoginViewModel>() << none
                               << With({{"UserName", QStringLiteral("doctor")}, {"Password", QStringLiteral("demo1234")}})
                               << "loginButton" << int(Qt::Key_Return) << Navigations();
        QTest::newRow("login, sign out") << PageOf<LoginViewModel>() << none << none << "logoutButton"
                                         << int(Qt::Key_Return) << Count([](QObject &viewModel, DictationFixture &) {
                                                // Counts 1 once IsSignedInVisible2 turns false, that
                                                // is, once the sign-out has happened.
                                                return int(!viewModel.property("IsSignedInVisible2").toBool());
                                            });
        QTest::newRow("settings") << PageOf<SettingsViewModel>() << none
                                  << Prepare([](QObject &viewModel, DictationFixture &app) {
                                         // Pointing the address at the fixture's server makes the
                                         // test button's request arrive there and be counted.
                                         viewModel.setProperty("ServerAddress", app.BaseUrl());
                                     })
                                  << "testButton" << int(Qt::Key_Return) << ServerRequests();
        QTest::newRow("search") << PageOf<PatientSearchViewModel>() << none
                                << With({{"PatientIdentifier", QStringLiteral("P-0001")}}) << "searchButton"
                                << int(Qt::Key_Return) << Navigations();
        QTest::newRow("search, scan") << PageOf<PatientSearchViewModel>() << none
                                      << Prepare([](QObject &, DictationFixture &) {
                                             Camera::FrameSource::SetSourcePicker(&CountedCancel);
                                         })
                                      << "scanButton" << int(Qt::Key_Return) << cameraOpened;
        QTest::newRow("work items, refresh") << PageOf<WorkItemListViewModel>() << none << none << "refreshButton"
                                             << int(Qt::Key_Return) << Count([](QObject &, DictationFixture &app) {
                                                    // Counts only reads under /api/, so other requests
                                                    // do not add to the refresh count.
                                                    return int(app.Reads(QStringLiteral("/api/")).size());
                                                });
        QTest::newRow("patient file, dictation") << PageOf<PatientFileViewModel>() << patient << none
                                                 << "dictationButton" << int(Qt::Key_Return) << Navigations();
        QTest::newRow("patient file, photo") << PageOf<PatientFileViewModel>() << patient << none << "photoButton"
                                             << int(Qt::Key_Enter) << Navigations();
        QTest::newRow("dictation, record") << PageOf<DictationViewModel>() << none << Dictation(false) << "recordButton"
                                           << int(Qt::Key_Return) << Count([](QObject &, DictationFixture &app) {
                                                  return int(app.RecordingFiles().size());
                                              });
        QTest::newRow("dictation, play") << PageOf<DictationViewModel>() << none << Dictation(true) << "playButton"
                                         << int(Qt::Key_Return) << Count([](QObject &viewModel, DictationFixture &) {
                                                return int(static_cast<DictationViewModel &>(viewModel).CurrentState()
                                                           == DictationViewModel::State::Playing);
                                            });
        QTest::newRow("dictation, send") << PageOf<DictationViewModel>() << none << Dictation(true) << "sendButton"
                                         << int(Qt::Key_Return) << Uploads();
        QTest::newRow("dictation, send with the keypad's Enter") << PageOf<DictationViewModel>() << none
                                                                 << Dictation(true) << "sendButton"
                                                                 << int(Qt::Key_Enter) << Uploads();
        QTest::newRow("photo, take") << PageOf<PhotoCaptureViewModel>() << none
                                     << Prepare([](QObject &, DictationFixture &) {
                                            Camera::FrameSource::SetSourcePicker(&CountedCancel);
                                        })
                                     << "takePhotoButton" << int(Qt::Key_Return) << cameraOpened;
        QTest::newRow("photo, send") << PageOf<PhotoCaptureViewModel>() << none
                                     << PhotoTaken(m_files.filePath(QStringLiteral("wound.png"))) << "sendButton"
                                     << int(Qt::Key_Return) << Uploads();
    }
    void enterRunsTheFocusedButtonsCommandOnce()
    {
        QFETCH(CreatePage, createPage);
        QFETCH(Prepare, handOver);
        QFETCH(Prepare, prepare);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(Count, count);
        // Reset here because the counter is global and would otherwise keep the openings of
        // earlier rows.
        CameraOpened = 0;
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<RootViewModel>());
        stack.View()->setParentItem(m_window->contentItem());
        std::unique_ptr<QQuickItem> page = createPage();
        QObject *viewModel = Mvvm::ViewFactory::BindingContext(page.get());
        QVERIFY(viewModel);
        if (handOver)
            handOver(*viewModel, *m_app);
        QCoro::waitFor(stack.PushAsync(std::move(page), false));
        if (prepare)
            prepare(*viewModel, *m_app);
        // Waits until the page is idle, so a busy state cannot disable the button or swallow the
        // press.
        for (const char *flag : {"IsBusy", "IsLoading", "IsWorking"})
            QTRY_VERIFY2(!viewModel->property(flag).toBool(), flag);
        // Cleared so the server counts start from this press; the baseline is read right after.
        m_app->server.Journal().Clear();
        QQuickItem *control = PageControl(stack.Pages().last(), qPrintable(button));
        QVERIFY(control);
        QTRY_VERIFY(control->isEnabled());
        // Focus arrives as it would by Tab, and the check that follows confirms the button
        // accepted it.
        control->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(control->hasActiveFocus());
        // The spy checks that the key produced exactly one click on the button itself, not just
        // one run of the command.
        QSignalSpy pressed(control, SIGNAL(clicked()));
        const int before = count(*viewModel, *m_app);

        QTest::keyClick(m_window.get(), Qt::Key(key));

        QTRY_COMPARE(count(*viewModel, *m_app), before + 1);
        // (The patient file stays busy once it has asked for a navigation.)
        for (const char *flag : {"IsLoading", "IsWorking"})
            QTRY_VERIFY2(!viewModel->property(flag).toBool(), flag);
        // Time for a second run to show, had there been one.
        QTest::qWait(300);
        // Still exactly one run after the wait, so the single key press did not run the command a
        // second time.
        QCOMPARE(count(*viewModel, *m_app), before + 1);
        QCOMPARE(pressed.count(), 1);
        // Retried because the command may disable or hide its button, and the focus must then move
        // to another control of the page.
        QTRY_VERIFY(FocusShownOn(*m_window, stack.Pages().last()));
    }

    // On a list the focused row is the highlighted one that Enter opens, and the arrows go on
    // from it: also once the doctor has opened a row (by Enter or by a tap, whose command
    // clears the list's selection) and come back to the list, and at its first row, where Up
    // goes nowhere.
    void arrowsAndEnterOnAListOpenTheHighlightedRow_data()
    {
        QTest::addColumn<bool>("byTap");
        QTest::addColumn<int>("opened");
        // When true, the list is read again after coming back, so its rows are made anew.
        QTest::addColumn<bool>("readAgain"); // once back on the list, its rows made anew
        QTest::addColumn<QList<int>>("keys"); // then pressed
        QTest::addColumn<int>("expected");
        // Opening row 1 leaves it highlighted on return, so Down reaches row 2; a tap on row 2
        // followed by Up gives row 1 the same way.
        QTest::newRow("Enter on the second row, back, Down") << false << 1 << false << QList<int>{Qt::Key_Down} << 2;
        QTest::newRow("a tap on the third row, back, Up") << true << 2 << false << QList<int>{Qt::Key_Up} << 1;
        // At the first row Up goes nowhere, so the highlight stays at 0.
        QTest::newRow("Enter on the first row, back, Up") << false << 0 << false << QList<int>{Qt::Key_Up} << 0;
        QTest::newRow("a tap on the first row, back, Up, Down")
            << true << 0 << false << QList<int>{Qt::Key_Up, Qt::Key_Down} << 1;
        // Rows made anew put the focus back on row 0, so Down reaches row 1 even though row 2 was
        // opened before.
        QTest::newRow("Enter on the third row, back, read again, Down") << false << 2 << true << QList<int>{Qt::Key_Down} << 1;
    }
    void arrowsAndEnterOnAListOpenTheHighlightedRow()
    {
        QFETCH(bool, byTap);
        QFETCH(int, opened);
        QFETCH(bool, readAgain);
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        const ShownList shown = ShowOwnPatientList();
        PatientListViewModel *viewModel = shown.viewModel;
        QQuickItem *listPage = shown.page;
        // The fourth row must exist before the rows are used, so every row the data opens is
        // present.
        QTRY_VERIFY(FindItem(listPage, QStringLiteral("patientRow3")));
        QQuickItem *list = FindItem(listPage, QStringLiteral("list"));
        const auto patientAt = [&](int row) { return viewModel->Patients()->at(row)->PatientId; };
        // The fixture's navigation record counts how many rows have been opened so far.
        const auto openedSoFar = [&] { return int(m_app->navigation->calls.size()); };

        // Opens row `opened`, then a page comes over the list and goes again.
        if (byTap) {
            ClickItem(m_window.get(), FindItem(listPage, QStringLiteral("patientRow%1").arg(opened)));
        } else {
            // Focusing the refresh button and pressing Tab moves the focus into the list, at its
            // first row; each Down then moves one row further.
            FindItem(listPage, QStringLiteral("refreshButton"))->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            for (int row = 0; row < opened; ++row)
                QTest::keyClick(m_window.get(), Qt::Key_Down);
            QTest::keyClick(m_window.get(), Qt::Key_Return);
        }
        // Exactly one opening, of the row that was chosen.
        QTRY_COMPARE(openedSoFar(), 1);
        QCOMPARE(m_app->navigation->patientId, patientAt(opened));
        QTRY_VERIFY(!viewModel->IsLoading());
        // Pushing a page and popping it again stands in for the doctor coming back to the list
        // from the opened page.
        QCoro::waitFor(shown.stack->PushAsync(Mvvm::ViewFactory::CreatePage<RootViewModel>(), false));
        QCoro::waitFor(shown.stack->PopAsync(false));

        if (readAgain) {
            QCoro::waitFor(viewModel->Load());
            // After the rows are made anew, the focus is expected on the first row.
            QTRY_COMPARE(m_window->activeFocusItem(), FindItem(listPage, QStringLiteral("patientRow0")));
        }
        for (int key : keys)
            QTest::keyClick(m_window.get(), Qt::Key(key));
        // Both the list's current index and the focused row must follow the arrows, so Enter opens
        // the row that is highlighted.
        QTRY_COMPARE(list->property("currentIndex").toInt(), expected);
        QTRY_COMPARE(m_window->activeFocusItem(), FindItem(listPage, QStringLiteral("patientRow%1").arg(expected)));
        KeyPressedAnew(m_window.get(), Qt::Key_Return);
        // A second opening, which must be for the row the arrows reached.
        QTRY_COMPARE(openedSoFar(), 2);
        QCOMPARE(m_app->navigation->patientId, patientAt(expected));
    }

    // A list read again whose rows all go (an empty answer, a failed read) while one of them
    // has the focus leaves the focus on the page, never on the row that went.
    void focusStaysOnThePageWhenTheFocusedRowGoes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("an empty answer") << 200 << QByteArray("[]");
        QTest::newRow("a failed read") << 503 << QByteArray();
    }
    void focusStaysOnThePageWhenTheFocusedRowGoes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        const ShownList shown = ShowOwnPatientList();
        PatientListViewModel *viewModel = shown.viewModel;
        QQuickItem *listPage = shown.page;
        QTRY_VERIFY(FindItem(listPage, QStringLiteral("patientRow0")));
        FindItem(listPage, QStringLiteral("patientRow0"))->forceActiveFocus(Qt::TabFocusReason);
        QTRY_COMPARE(m_window->activeFocusItem(), FindItem(listPage, QStringLiteral("patientRow0")));
        // Makes the patient list route answer with the row's status; a null body leaves the
        // switch's body as it is.
        Hospital::RouteSwitch answer;
        answer.status = status;
        if (!body.isNull())
            answer.body = body.toStdString();
        m_app->server.Switches().Set("/api/users/current/patients", answer);

        // The read is awaited here, and every row then goes, either from the empty answer or from
        // the failed read.
        QCoro::waitFor(viewModel->Load());

        QTRY_VERIFY(!FindItem(listPage, QStringLiteral("patientRow0")));
        // The focus must land on another control of the page that Tab stops at, not disappear
        // along with the removed row.
        QTRY_VERIFY(FocusShownOn(*m_window, listPage));
        // Cleared so later rows and tests get the server's normal answers.
        m_app->server.Switches().Clear();
    }
};

// QTEST_MAIN creates the GUI application that the test window needs.
QTEST_MAIN(TestPageKeys)
#include "tst_pagekeys.moc"
