// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"
#include "app/apptext.h"
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/settingskeys.h"
#include "core/navigationguard.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/dictationfixture.h"
#include "tests/app/pageitems.h"
#include "tests/app/pagerules.h"
#include "tests/app/pagescan.h"
#include "uitools-ios/settingsstore.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace QoAppMobile::iOS;
using TornelAppsDoctorWebApi::WorkItem;

namespace {
/// The caller's view model: the root page of the stack.
class RootViewModel : public Mvvm::ViewModelBase
{
};
} // namespace

// The dictation page opened by the navigation service in a phone-sized window, driven through
// its controls and the keyboard against the hospital server.
class TestDictationPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<DictationFixture> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Mvvm::NavigationPage> m_stack;

    QQuickItem *Top() const { return m_stack->Pages().last(); }
    DictationViewModel *ViewModel() const
    {
        return qobject_cast<DictationViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
    }
    QQuickItem *Control(const char *name) const { return PageControl(Top(), name); }
    void Click(QQuickItem *item) { ClickItem(m_window.get(), item); }
    /// Whether the stack holds taps and keys off (MouseArea's own enabled property).
    bool Shielded() const
    {
        return m_stack->View()->findChild<QQuickItem *>(QStringLiteral("transitionShield"))->property("enabled").toBool();
    }

    /// Opens the dictation as the patient file or the work-item list does.
    bool Open(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient, std::shared_ptr<WorkItem> workItem,
              Runtime::Decimal contextId)
    {
        AppNavigationService navigation;
        Mvvm::ViewModelBase *root = Mvvm::ViewFactory::BindingContext(m_stack->Pages().first());
        const auto caller = root->Navigation();
        // As a navigating command opens it: under the guard it took, released when it ends.
        const auto guard = QoAppMobile::Core::NavigationGuard::Take(*root);
        const bool opened = WaitFor(navigation.OpenDictationAsync(caller, patient, workItem, contextId));
        return opened && m_stack->Pages().size() == 2 && ViewModel();
    }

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
        m_window->requestActivate();
    }
    void init()
    {
        m_app->Prepare();
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<RootViewModel>());
        m_stack->View()->setParentItem(m_window->contentItem());
    }
    void cleanup()
    {
        m_stack.reset();
        m_window->resize(400, 760);
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_app.reset();
    }

    void opensWithTheDataHandedOver_data()
    {
        QTest::addColumn<bool>("withWorkItem");
        QTest::newRow("from the patient file") << false;
        QTest::newRow("from the work-item list") << true;
    }
    void opensWithTheDataHandedOver()
    {
        QFETCH(bool, withWorkItem);
        const auto patient = m_app->Patient();
        std::shared_ptr<WorkItem> workItem;
        if (withWorkItem) {
            workItem = std::make_shared<WorkItem>();
            workItem->Number2 = 501;
            workItem->Text2 = QStringLiteral("Arztbrief Entlassung");
        }
        const Runtime::Decimal contextId = *Runtime::Decimal::Parse(u"4.50");

        QVERIFY(Open(patient, workItem, contextId));

        DictationViewModel *vm = ViewModel();
        QCOMPARE(vm->Record(), patient);
        QCOMPARE(vm->WorkItem(), workItem);
        QCOMPARE(vm->ContextId().ToString(), QStringLiteral("4.50"));
        QCOMPARE(vm->WorkItemText(), withWorkItem ? workItem->Text2 : QString());
        QCOMPARE(vm->WorkItemText().isNull(), !withWorkItem);
        QVERIFY(!QoAppMobile::Core::ApplicationContext::Instance().IsNavigating());
        // Whom the dictation is filed under, whichever screen opened it.
        QTRY_COMPARE(Control("patientName")->property("text").toString(), QStringLiteral("MÜLLER Anna"));
        QCOMPARE(Control("patientCode")->property("text").toString(), QStringLiteral("P-0001"));
        QTRY_COMPARE(Control("workItemText")->isVisible(), withWorkItem);
        if (withWorkItem)
            QVERIFY(Control("workItemText")->property("text").toString().contains(workItem->Text2));
        // The context reached the code lookup.
        QTRY_VERIFY(!vm->IsWorking());
        bool looked = false;
        for (const auto &request : m_app->server.Journal().Requests())
            looked |= request.path == "/api/codes/DI/4.50";
        QVERIFY(looked);
    }

    void recordPlayPickAndSendThroughTheControls()
    {
        const auto patient = m_app->Patient();
        QVERIFY(Open(patient, nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        QTRY_COMPARE(Control("referencePicker")->property("selectedIndex").toInt(), 0);
        QVERIFY(!Control("playButton")->isEnabled());
        QVERIFY(!Control("sendButton")->isEnabled());

        // Recording was enabled without an announcement; the button asks when it is pressed.
        // Only a running recording is drawn in red.
        const QColor red(QStringLiteral("#B71C1C"));
        QVERIFY(Control("statusText")->property("color").value<QColor>() != red);
        const QString idle = Control("recordButton")->property("text").toString();
        Click(Control("recordButton"));
        QVERIFY(Control("recordButton")->property("text").toString() != idle);
        QCOMPARE(Control("statusText")->property("color").value<QColor>(), red);
        QTRY_COMPARE(Control("elapsedText")->property("text").toString(), QStringLiteral("00:00:01"));
        Click(Control("recordButton"));
        QCOMPARE(Control("recordButton")->property("text").toString(), idle);
        QVERIFY(Control("statusText")->property("color").value<QColor>() != red);
        QVERIFY(Control("playButton")->isEnabled());
        QVERIFY(Control("sendButton")->isEnabled());

        Click(Control("playButton"));
        QTRY_COMPARE(Control("elapsedText")->property("text").toString().section(QLatin1Char('/'), 1),
                     QStringLiteral("0:00:01"));
        QVERIFY(!Control("playButton")->isEnabled());
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        m_window->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/dictation-page.png"));

        // The doctor picks the third reference item and sets the flag from the keyboard.
        QMetaObject::invokeMethod(Control("comboBox"), "activated", Q_ARG(int, 2));
        QCOMPARE(*vm->References()->SelectedReference()->Id, 3);
        Control("flag")->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Space);
        QVERIFY(vm->Flag());

        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        Click(Control("sendButton"));
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, 1);
        QCOMPARE(m_app->dataService->uploads, QStringList{QStringLiteral("UploadWorkItemForRecord")});
        QCOMPARE(m_app->dataService->record->ReferenceItemId, 3);
        QVERIFY(m_app->dataService->record->Flag);
        QCOMPARE(m_app->StoredUpload(), recording);
        QTRY_VERIFY(!Control("sendButton")->isEnabled());
        QCOMPARE(Control("elapsedText")->property("text").toString(), QString());
    }

    void contentDimsWhileSending()
    {
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        QCOMPARE(Control("content")->opacity(), 1.0);
        RecordFor(*vm, 200);
        m_app->server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(600), .dropConnection = false, .status = 0, .body = std::nullopt});

        Click(Control("sendButton"));

        QCOMPARE(Control("content")->opacity(), 0.5);
        QTRY_COMPARE(Control("content")->opacity(), 1.0);
        QCOMPARE(m_app->toasts.toasts.size(), 1);
    }

    void keyboardReachesEveryControlInReadingOrder()
    {
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        const QList<const char *> order{"recordButton", "playButton", "sendButton", "comboBox", "flag"};
        for (const char *name : order)
            QVERIFY2(Control(name)->height() >= 48, name);

        Control("recordButton")->forceActiveFocus();
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
            QVERIFY2(Control(order[i])->hasActiveFocus(), order[i]);
        }

        // Enter on the focused record button starts a recording (after a pause: a second
        // press right after the stop would be the second tap of a double tap).
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        Control("recordButton")->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(!vm->PlayCommand()->CanExecute(QVariant()));
        KeyPressedAnew(m_window.get(), Qt::Key_Return);
        QVERIFY(vm->PlayCommand()->CanExecute(QVariant()));
    }

    // A long send shows how far it has gone, readable over the dimmed page, in a place that
    // covers no control (it lies over the page, outside its layout), at the phone sizes; once
    // it ends, the figure goes.
    void sendShowsHowFarItHasGone_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("400x760") << QSize(400, 760) << QString();
        QTest::newRow("320x480") << QSize(320, 480) << QStringLiteral("dictation-progress-small");
    }
    void sendShowsHowFarItHasGone()
    {
        QFETCH(QSize, size);
        QFETCH(QString, screenshot);
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        QQuickItem *progress = Control("sendProgress");
        QVERIFY(!progress->isVisible());
        // The server reads the whole recording, then holds its answer.
        m_app->server.Switches().Set("/api/patients/", {.stall = true});

        Click(Control("sendButton"));

        QTRY_COMPARE(Control("sendProgressText")->property("text").toString(), AppText("SendProgress").arg(100));
        QVERIFY(progress->isVisible());
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        QStringList faults = PageRules::CheckUncovered(*Top(), {progress}) + PageRules::CheckTextSizes(*progress)
                           + PageRules::CheckContrast(*m_window, *progress);
        if (!PageRules::Scan::WhollyShown(progress))
            faults += PageRules::Scan::Describe(progress) + QStringLiteral(" is cut off");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (!screenshot.isEmpty()) {
            QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
            QVERIFY(m_window->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(screenshot)));
        }

        m_app->server.Switches().Clear();
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QTRY_VERIFY(!progress->isVisible());
        QCOMPARE(vm->SendProgress(), 0.0);
    }

    // Back (the control or Escape) while the recording is on its way: the page stays, busy,
    // until the send has ended; a send the server took then completes the Back, any other
    // end keeps the doctor with the recording.
    void backDuringTheSendWaitsForIt_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<int>("status");
        QTest::newRow("back control, server takes it") << false << 0;
        QTest::newRow("Escape, server answers 500") << true << 500;
    }
    void backDuringTheSendWaitsForIt()
    {
        QFETCH(bool, byEscape);
        QFETCH(int, status);
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        m_app->server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(800), .status = status});
        Click(Control("sendButton"));

        if (byEscape)
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else
            Click(m_stack->View()->findChild<QQuickItem *>(QStringLiteral("backButton")));

        QCOMPARE(m_stack->Pages().size(), 2);
        QVERIFY(Control("working")->isVisible());
        QCOMPARE(Control("statusText")->property("text").toString(), QStringLiteral("Sending"));
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        m_window->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/dictation-sending.png"));
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        if (status == 0) {
            QTRY_COMPARE(m_stack->Pages().size(), 1);
        } else {
            QTRY_VERIFY(Control("playButton")->isEnabled());
            QCOMPARE(m_stack->Pages().size(), 2);
            QVERIFY(Control("sendButton")->isEnabled());
            QVERIFY(!Control("elapsedText")->property("text").toString().isEmpty());
        }
    }

    // A send that fails at once has ended before the doctor's next tap or key: Back (the
    // control or Escape) or Record right after it never drops or replaces the recording. The
    // end holds taps and keys for a double click's interval, and a Back after that asks first.
    void inputRightAfterAFastFailureKeepsTheRecording_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("afterMs"); // -1: once the hold is over
        QTest::newRow("refused connection, Escape after 30 ms") << true << "Escape" << 30;
        QTest::newRow("immediate 500, Escape after 150 ms") << false << "Escape" << 150;
        QTest::newRow("refused connection, Escape after 400 ms") << true << "Escape" << 400;
        QTest::newRow("immediate 500, back control after 150 ms") << false << "back control" << 150;
        QTest::newRow("refused connection, Record after 150 ms") << true << "Record" << 150;
        QTest::newRow("immediate 500, Escape twice after the hold") << false << "Escape twice" << -1;
    }
    void inputRightAfterAFastFailureKeepsTheRecording()
    {
        QFETCH(bool, refused);
        QFETCH(QString, input);
        QFETCH(int, afterMs);
        // A double click's interval well above the waits, so that a loaded machine's late
        // timer does not end the hold before the input it is to catch.
        QStyleHints *hints = QGuiApplication::styleHints();
        const auto restore = qScopeGuard([hints, interval = hints->mouseDoubleClickInterval()] {
            hints->setMouseDoubleClickInterval(interval);
        });
        hints->setMouseDoubleClickInterval(1000);
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        const QString file = m_app->RecordingFiles().first();
        const QByteArray recording = m_app->RecordingBytes(file);
        if (refused)
            m_app->StopServer();
        else
            m_app->FailRoute("/api/patients/");
        QTRY_VERIFY(!Shielded());

        Click(Control("sendButton"));
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        if (refused)
            QVERIFY(m_app->StartServerAgain());
        if (afterMs < 0)
            QTRY_VERIFY(!Shielded());
        else
            QTest::qWait(afterMs);
        if (input == "Record") {
            Click(Control("recordButton"));
        } else if (input == "back control") {
            Click(m_stack->View()->findChild<QQuickItem *>(QStringLiteral("backButton")));
        } else {
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
            if (input == "Escape twice")
                QTest::keyClick(m_window.get(), Qt::Key_Escape);
        }

        QTRY_VERIFY(!Shielded());
        QCOMPARE(m_stack->Pages().size(), 2);
        QCOMPARE(ViewModel(), vm);
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
        QCOMPARE(m_app->RecordingFiles(), QStringList{file});
        QCOMPARE(m_app->RecordingBytes(file), recording);
        QCOMPARE(m_app->toasts.toasts.first().message, QStringLiteral("MÜLLER Anna: ") + AppText("SendFail"));
        for (const auto &toast : m_app->toasts.toasts)
            QVERIFY(!toast.message.endsWith(AppText("SendDropped")));
        // Once the hold is over the first Back asks; the second key of the pair went nowhere.
        if (input == "Escape twice")
            QCOMPARE(m_app->toasts.toasts.last().message, QStringLiteral("MÜLLER Anna: ") + AppText("BackDiscards"));
    }

    // The stack goes to the login page, or the dictation is taken off it, while the
    // recording is on its way: the page goes at once, its view model and the recording's file
    // stay until the send has ended, whose one toast says the recording is gone. A refusal of
    // the sign-in the recording went out with, arriving after the doctor has signed in again,
    // leaves that new sign-in alone.
    void pageGoneDuringTheSendEndsItFirst_data()
    {
        QTest::addColumn<bool>("toRoot");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("signInAgain");
        QTest::newRow("to the login page, server answers 500") << true << 500 << false;
        QTest::newRow("taken off the stack, server answers 500") << false << 500 << false;
        QTest::newRow("to the login page, refused sign-in, signed in again") << true << 401 << true;
    }
    void pageGoneDuringTheSendEndsItFirst()
    {
        QFETCH(bool, toRoot);
        QFETCH(int, status);
        QFETCH(bool, signInAgain);
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        QPointer<DictationViewModel> vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        m_app->server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(800), .status = status});
        QTRY_VERIFY(!Shielded());
        Click(Control("sendButton"));
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Sending);

        if (toRoot)
            QCoro::waitFor(m_stack->PopToRootAsync(true));
        else
            QCoro::waitFor(m_stack->RemoveAsync(vm.data(), true));
        if (signInAgain) {
            m_app->session->Logout();
            QCOMPARE(m_app->SignIn(), 0);
        }
        const quint64 signIn = m_app->session->SignInId();

        QCOMPARE(m_stack->Pages().size(), 1);
        // A page that left is destroyed on the loop's next turn, unless its send holds it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(vm);
        QCOMPARE(m_app->RecordingFiles().size(), 1);
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, QStringLiteral("MÜLLER Anna: ") + AppText("SendDropped"));
        QTRY_VERIFY(vm.isNull());
        QVERIFY(m_app->RecordingFiles().isEmpty());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_stack->Pages().size(), 1);
        QVERIFY(m_app->session->IsAuthenticated());
        QCOMPARE(m_app->session->SignInId(), signIn);
    }

    // A send the server refuses for the sign-in shows the login page over the dictation, for
    // the doctor whose sign-in ended. That doctor signing in again on that server comes back to
    // the same dictation, whose recording then goes out once. Another user, or a sign-in on
    // another server saved from the login page, starts at home: the dictation goes, and the
    // doctor is told that its recording was not sent.
    void signInOverTheDictation_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("otherServer");
        QTest::addColumn<bool>("returns");
        QTest::newRow("the same doctor again") << "doctor" << false << true;
        QTest::newRow("another user") << "ward" << false << false;
        QTest::newRow("the same doctor on another server") << "doctor" << true << false;
    }
    void signInOverTheDictation()
    {
        QFETCH(QString, userName);
        QFETCH(bool, otherServer);
        QFETCH(bool, returns);
        QVERIFY(Open(m_app->Patient(), nullptr, -1));
        DictationViewModel *vm = ViewModel();
        QTRY_VERIFY(!vm->IsWorking());
        RecordFor(*vm, 200);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        m_app->EndSignIns();

        Click(Control("sendButton"));

        QTRY_COMPARE(m_stack->Pages().size(), 3);
        auto *login = qobject_cast<LoginViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
        QVERIFY(login);
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, QStringLiteral("MÜLLER Anna: ") + AppText("SignInExpired"));
        QTRY_COMPARE(Control("userName")->property("text").toString(), QStringLiteral("doctor"));
        if (returns) {
            QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
            m_window->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/dictation-signin-again.png"));
        }

        Hospital::HospitalServer second;
        if (otherServer) {
            QVERIFY(second.Start());
            const QString secondAddress = QString::fromStdString(second.BaseUrl());
            XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(ServerAddressKey), m_app->BaseUrl());
            login->SettingsCommand()->Execute(QVariant());
            QTRY_COMPARE(m_stack->Pages().size(), 4);
            auto *settings = qobject_cast<SettingsViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
            QVERIFY(settings);
            settings->SetServerAddress(secondAddress);
            settings->TestAndSaveCommand()->Execute(QVariant());
            QTRY_COMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), secondAddress);
            QCoro::waitFor(settings->Navigation()->RemoveAsync(settings));
            QCOMPARE(m_stack->Pages().size(), 3);
        }
        login->SetUserName(userName);
        login->SetPassword(QStringLiteral("demo1234"));
        login->LoginCommand()->Execute(QVariant());

        if (returns) {
            QTRY_COMPARE(m_stack->Pages().size(), 2);
            QCOMPARE(ViewModel(), vm);
            QVERIFY(m_app->server.Uploads().ReceivedParts().empty());
            // Taps reach the page once the stack has settled.
            QTRY_VERIFY(!m_stack->View()->findChild<QQuickItem *>(QStringLiteral("transitionShield"))->property("enabled").toBool());
            Click(Control("sendButton"));
            QTRY_COMPARE(m_app->toasts.toasts.size(), 2);
            QCOMPARE(m_app->toasts.toasts.last().kind, SuccessToast);
            QCOMPARE(m_app->server.Uploads().ReceivedParts().size(), size_t(1));
            QCOMPARE(m_app->StoredUpload(), recording);
            return;
        }
        // Home opens from the root page, with nothing of the dictation left above it.
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QCOMPARE(m_stack->Pages().size(), 1);
        QVERIFY(m_app->navigation->lastNavigation->IsPageOnStack());
        QTRY_COMPARE(m_app->toasts.toasts.last().message, QStringLiteral("MÜLLER Anna: ") + AppText("SendDropped"));
        QCOMPARE(m_app->toasts.toasts.last().kind, WarningToast);
        QTRY_VERIFY(m_app->RecordingFiles().isEmpty());
        QVERIFY(m_app->server.Uploads().ReceivedParts().empty());
        QVERIFY(second.Uploads().ReceivedParts().empty());
        QCOMPARE(m_app->session->LastSignIn().user, userName);
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
    }
};

QTEST_MAIN(TestDictationPage)
#include "tst_dictationpage.moc"
