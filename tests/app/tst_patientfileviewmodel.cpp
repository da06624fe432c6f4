// SPDX-License-Identifier: MIT
#include "app/apptext.h"
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/runtime/exceptions.h"
#include "tests/app/appfixture.h"
#include "tests/app/recordingpagenavigation.h"

#include <QLocale>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::PatientFileViewModel;
using TornelAppsDoctorWebApi::PatientRecord;

namespace {
// Builds a patient record with the fixed identifier 1005 and the given reference, so a test row
// varies only the reference; a null QString and an empty one are passed through as given.
std::shared_ptr<PatientRecord> Patient(const QString &reference)
{
    auto patient = std::make_shared<PatientRecord>();
    patient->PatientId = 1005;
    patient->Reference = reference;
    return patient;
}
} // namespace

// Tests the patient file view model: which style it takes on appearing, how it closes its page
// when it has no record, and how its dictation and photo commands behave. One AppFixture serves
// every test, and init resets it and signs in again before each function and data row.
class TestPatientFileViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Created after Forms::Init, and read by the style test for the resource under
    // EmptyFieldStyleKey; it is released before the fixture in cleanupTestCase, the reverse of
    // creation order.
    std::unique_ptr<QoAppMobile::iOS::MobileApp> m_application;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        // A failed check in initTestCase stops the whole run, so no test runs against a fixture
        // that did not start.
        QVERIFY(m_app->started);
        IOS::Forms::Init();
        // The application object holds the resources the empty-field style comes from.
        m_application = std::make_unique<QoAppMobile::iOS::MobileApp>();
    }
    void init()
    {
        // Resets before each row so that toasts, navigation calls and flags from the previous row
        // do not carry over; the test expects 0 from SignIn.
        m_app->Reset();
        QCOMPARE(m_app->SignIn(), 0);
    }
    void cleanupTestCase()
    {
        m_application.reset();
        m_app.reset();
    }

    void appearingTakesTheStyleForAnEmptyReference_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("styled");
        // An empty reference and a null one both count as no reference and take the style.
        QTest::newRow("empty reference") << QString("") << true;
        QTest::newRow("no reference") << QString() << true;
        QTest::newRow("a reference") << QString("R05000") << false;
    }
    void appearingTakesTheStyleForAnEmptyReference()
    {
        QFETCH(QString, reference);
        QFETCH(bool, styled);
        PatientFileViewModel viewModel;
        viewModel.SetRecord(Patient(reference));

        viewModel.OnAppearing();

        // With no style expected the view model must hold nullptr; with one, it must hold the very
        // object stored in the application resources, and the next check makes sure that object
        // exists so the comparison cannot pass on two nulls.
        const QObject *expected = styled ? m_application->Resource(PatientFileViewModel::EmptyFieldStyleKey).value<QObject *>() : nullptr;
        QVERIFY(!styled || expected);
        QCOMPARE(viewModel.EmptyFieldStyle(), expected);
        QVERIFY(m_app->toasts.toasts.isEmpty());
    }

    // With no record set, OnAppearing leaves the style null and shows no toast.
    void appearingBeforeARecordDoesNothing()
    {
        PatientFileViewModel viewModel;
        viewModel.OnAppearing();
        QVERIFY(!viewModel.EmptyFieldStyle());
        QVERIFY(m_app->toasts.toasts.isEmpty());
    }

    void aMissingRecordClosesThePage()
    {
        // A real window and navigation stack, with the login page as root, so the pushed patient
        // file page can remove itself and the visible stack can be checked.
        QQuickWindow window;
        window.resize(400, 760);
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(),
                                   Mvvm::ViewFactory::CreatePage<QoAppMobile::iOS::LoginViewModel>());
        stack.View()->setParentItem(window.contentItem());
        window.show();
        // The root page's navigation, through which the patient file page is pushed as a user
        // would reach it.
        const auto root = Mvvm::ViewFactory::BindingContext(stack.Pages().first())->Navigation();
        std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<PatientFileViewModel>();
        auto *viewModel = qobject_cast<PatientFileViewModel *>(Mvvm::ViewFactory::BindingContext(page.get()));
        QVERIFY(viewModel);
        // The number the error toast must repeat; the record is null, so the page has no patient
        // to show.
        viewModel->PatientNumber = 4711;
        viewModel->SetRecord(nullptr);
        // The number is written as the navigation service writes it, in no language's digits.
        const QLocale previous;
        // Restores the previous default locale when the test ends, whether it passes or fails, so
        // later tests do not run under ar_EG.
        const auto restoreLocale = qScopeGuard([previous] { QLocale::setDefault(previous); });
        QLocale::setDefault(QLocale(QStringLiteral("ar_EG")));

        // waitFor blocks until the push completes; the page then removes itself, which may take
        // more event loop turns, hence QTRY_COMPARE.
        QCoro::waitFor(root->PushAsync(std::move(page), false));

        QTRY_COMPARE(stack.Pages().size(), 1);
        // Gone from the screen too: the stack the user sees is back at its root.
        const QObject *view = stack.View()->findChild<QObject *>(QStringLiteral("stack"));
        QVERIFY(view);
        // Checks the QML stack item, not only the model-side page list: depth 1 and the root page
        // as current item.
        QTRY_COMPARE(view->property("depth").toInt(), 1);
        QCOMPARE(view->property("currentItem").value<QQuickItem *>(), stack.Pages().first());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        // One error toast, whose text is the identifier-not-found text with 4711 in plain digits.
        QCOMPARE(m_app->toasts.toasts.first().message,
                 AppText(PatientFileViewModel::IdentifierNotFoundKey).arg(QStringLiteral("4711")));
    }

    // Dictation needs a reference, while photo capture opens without one; a navigation already
    // under way stops both commands.
    void actions_data()
    {
        QTest::addColumn<bool>("dictation");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("navigating");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("toast");
        QTest::newRow("dictation opens for the patient") << true << "R05000" << false << QStringList{"OpenDictation"} << false;
        QTest::newRow("dictation without a reference informs") << true << "" << false << QStringList() << true;
        QTest::newRow("dictation while navigating does nothing") << true << "R05000" << true << QStringList() << false;
        QTest::newRow("photo opens for the patient") << false << "R05000" << false << QStringList{"OpenPhotoCapture"} << false;
        QTest::newRow("photo opens without a reference") << false << "" << false << QStringList{"OpenPhotoCapture"} << false;
        QTest::newRow("photo while navigating does nothing") << false << "" << true << QStringList() << false;
    }
    void actions()
    {
        QFETCH(bool, dictation);
        QFETCH(QString, reference);
        QFETCH(bool, navigating);
        QFETCH(QStringList, calls);
        QFETCH(bool, toast);
        PatientFileViewModel viewModel;
        // Records the input holds of the page, checked against the toast column.
        const auto page = std::make_shared<RecordingPageNavigation>();
        viewModel.SetNavigation(page);
        const auto patient = Patient(reference);
        viewModel.SetRecord(patient);
        // A context of -1 is handed to navigation unchanged and compared as the text "-1" below.
        viewModel.ContextId = *Runtime::Decimal::Parse(u"-1");
        // The navigating flag is app-wide; neither command may change it, which is checked after
        // Execute.
        ApplicationContext::Instance().SetIsNavigating(navigating);

        (dictation ? viewModel.DictationCommand() : viewModel.PhotoCommand())->Execute({});

        QCOMPARE(m_app->navigation->calls, calls);
        QCOMPARE(ApplicationContext::Instance().IsNavigating(), navigating);
        // The busy flag stays set after an action began, also on the way back.
        QCOMPARE(viewModel.IsBusy(), !calls.isEmpty());
        QCOMPARE(m_app->toasts.toasts.size(), toast ? 1 : 0);
        if (toast)
            QCOMPARE(m_app->toasts.toasts.first().message, AppText(PatientFileViewModel::MissingReferenceKey));
        // A tap told at once that it opens nothing holds the page's input: the second tap of a
        // double tap has not seen the toast.
        QCOMPARE(page->inputHolds, toast ? 1 : 0);
        if (!calls.isEmpty()) {
            // The navigation service receives the same record pointer, no work item and the view
            // model's context.
            QCOMPARE(m_app->navigation->record, patient);
            QCOMPARE(m_app->navigation->workItem, nullptr);
            QCOMPARE(m_app->navigation->contextId.ToString(), QStringLiteral("-1"));
        }
    }

    void twoQuickDictationTapsOpenOneScreen()
    {
        // Each navigation call is held for 50 ms, so the second tap arrives while the first is
        // still under way.
        m_app->navigation->hold = std::chrono::milliseconds(50);
        PatientFileViewModel viewModel;
        viewModel.SetRecord(Patient(QStringLiteral("R05000")));

        viewModel.DictationCommand()->Execute({});
        // Sent straight after the first tap; it finds the navigation of the first under way and
        // opens nothing.
        viewModel.DictationCommand()->Execute({});

        // Waits until the held navigation has cleared the flag, and only then counts the recorded
        // calls.
        QTRY_VERIFY(!ApplicationContext::Instance().IsNavigating());
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenDictation"});
    }

    void unimplementedCommandsNeverRun()
    {
        PatientFileViewModel viewModel;
        // Both placeholder commands report that they cannot execute, and running one anyway throws
        // NotImplementedException.
        for (Mvvm::Command *command : {viewModel.UnimplementedCommand1(), viewModel.UnimplementedCommand2()}) {
            QVERIFY(!command->CanExecute({}));
            QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, command->Execute({}));
        }
    }
};

// Creates the application object and runs the private slots in declaration order, each _data
// function feeding its rows.
QTEST_MAIN(TestPatientFileViewModel)
#include "tst_patientfileviewmodel.moc"
