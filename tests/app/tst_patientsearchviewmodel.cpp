// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"
#include "app/apptext.h"
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "platform/camera/framesource.h"
#include "platform/ios/forms.h"
#include "platform/ios/mainbundle.h"
#include "platform/ios/wavfile.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/appfixture.h"
#include "tests/app/recordingpagenavigation.h"
#include "tests/uitools-ios/barcodeframes.h"
#include "uitools-ios/networkstatus.h"

#include <QDir>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::PatientSearchViewModel;

namespace {
// The category name carried by the error log entries the view model writes itself; OwnErrors
// filters on it.
const QString ViewModelTypeName = QStringLiteral("QoAppMobile::iOS::PatientSearchViewModel");
// The context a search passes when it opens a patient; every row that opens one expects -1.
const Runtime::Decimal NoContext = -1;

/// Records the patients the search asks to open (identifier and context) and, when
/// `forwardTo` is set, opens them through it.
class SearchNavigation : public RecordingNavigationService
{
public:
    // Grows by one entry per open request, in call order, together with contexts, even when the
    // open then fails.
    QStringList identifiers;
    QList<Runtime::Decimal> contexts;
    std::shared_ptr<IAppNavigationService> forwardTo;
    // Runs synchronously before the open goes on, so it sees the view model's state at the moment
    // of the request.
    std::function<void()> onOpen;

    // Records the request first, then either hands it to forwardTo or to the recording base class,
    // returning that call's result.
    QCoro::Task<bool> OpenPatientByIdentifierAsync(Navigation navigation, QString identifier,
                                                   Runtime::Decimal contextId) override
    {
        identifiers.append(identifier);
        contexts.append(contextId);
        if (onOpen)
            onOpen();
        if (forwardTo)
            co_return co_await forwardTo->OpenPatientByIdentifierAsync(std::move(navigation), identifier, contextId);
        co_return co_await RecordingNavigationService::OpenPatientByIdentifierAsync(std::move(navigation), identifier,
                                                                                     contextId);
    }
};

// The whole file, or an empty array when it cannot be opened, so a played-sound file that was
// never written reads as nothing played.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A source picker that finishes at once with a null string, as a cancelled pick does; the scan
// then opens nothing.
QCoro::Task<QString> CancelledPick()
{
    co_return QString();
}
} // namespace

// Tests the patient search view model: when its search command can run, scanning a barcode with
// the confirmation sound, one lookup at a time, how a typed identifier reaches the server, and
// behaviour without a network. Navigation goes through SearchNavigation, replaced for each row;
// camera frames come from an image file and played sound from a file the playback device writes.
class TestPatientSearchViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Replaced in init, so the recorded identifiers and contexts start empty for each row.
    std::shared_ptr<SearchNavigation> m_navigation;
    // Holds the barcode image and the played-sound files; it is removed with the test object.
    QTemporaryDir m_dir;
    // The file the playback device writes for the current row; ExpectSound reads it.
    QString m_played;

    // Gets the patient data service from the fixture's container, but always the recording
    // navigation, not the navigation service the container holds.
    std::unique_ptr<PatientSearchViewModel> NewViewModel()
    {
        return std::make_unique<PatientSearchViewModel>(m_app->container->Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                                                        m_navigation);
    }

    /// Runs `command` and waits for its end: the busy flag is set once at its start and
    /// cleared once at its end.
    void Run(PatientSearchViewModel &viewModel, Mvvm::Command *command)
    {
        // Each busy change appends the value at that moment; a run must give exactly true, then
        // false.
        QList<bool> busy;
        const auto connection = connect(&viewModel, &PatientSearchViewModel::IsBusyChanged, this,
                                        [&] { busy.append(viewModel.IsBusy()); });
        command->Execute({});
        // The 10 s limit leaves room for a scan, which reads the barcode image and plays a sound.
        QTRY_VERIFY_WITH_TIMEOUT(busy.size() == 2, 10000);
        // The lambda writes to a local list, so it is disconnected before the list goes out of
        // scope.
        disconnect(connection);
        QCOMPARE(busy, (QList<bool>{true, false}));
    }

    /// The camera shows a Code 128 barcode of `text`.
    void ShowBarcode(const QString &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("barcode.png"));
        // A 640 by 480 frame with a 400 by 120 Code 128 barcode, saved as PNG; the frame source's
        // variable is then pointed at it.
        QVERIFY(BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::Code128, text, 400, 120).save(path));
        qputenv(Camera::FrameSource::SourceVariable, path.toLocal8Bit());
    }

    /// The samples of the confirmation sound in the app's package folder.
    static QByteArray SoundSamples()
    {
        // The sound's path in the package folder; when the file is missing or cannot be parsed, a
        // warning is logged and the returned samples are empty.
        const QString path = QDir(IOS::MainBundle::BundlePath()).filePath(QLatin1String(PatientSearchViewModel::ScanConfirmationSound));
        IOS::PcmFormat format;
        QByteArray samples;
        QString error;
        if (!IOS::ParseWav(ReadFile(path), &format, &samples, &error))
            qWarning() << path << error;
        return samples;
    }

    /// Waits until the confirmation sound has been played whole, or checks that nothing was.
    void ExpectSound(bool played)
    {
        if (played) {
            // An empty sample list fails at once, so a missing sound file cannot count as played.
            const QByteArray samples = SoundSamples();
            QVERIFY(!samples.isEmpty());
            // Waits until the device has written as many bytes as the samples hold, then compares
            // them byte for byte: the raw device writes samples with no header.
            QTRY_COMPARE(ReadFile(m_played).size(), samples.size());
            QCOMPARE(ReadFile(m_played), samples);
        } else {
            // Gives a late playback 200 ms to write before the file is checked to be empty.
            QTest::qWait(200);
            QVERIFY(ReadFile(m_played).isEmpty());
        }
    }

    // Errors the view model logged under its own category in the remote log, in log order; other
    // log levels and categories are left out.
    QStringList OwnErrors() const
    {
        QStringList errors;
        for (const auto &entry : m_app->remoteLog->entries) {
            if (entry.level == QLatin1String("error") && entry.first == ViewModelTypeName)
                errors.append(entry.second);
        }
        return errors;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        IOS::Forms::Init();
        // One root page serves every test; pages made later are pushed onto their own stacks.
        QoAppMobile::iOS::MobileApp::CreateRootPage();
    }
    void init()
    {
        m_app->Reset();
        m_navigation = std::make_shared<SearchNavigation>();
        // ALSA's file device keeps what is played.
        m_played = m_dir.filePath(QStringLiteral("played-%1.raw").arg(QTest::currentDataTag()).replace(' ', '-'));
        QFile::remove(m_played);
        // The playback device is set to ALSA's file device writing raw samples to that file.
        qputenv("TORNEL_PLAYBACK_DEVICE", QStringLiteral("file:'%1',raw").arg(m_played).toLocal8Bit());
        // Each row starts with the default package folder and no camera image; the rows that need
        // them set them again.
        qunsetenv(IOS::MainBundle::PackageFolderVariable);
        qunsetenv(Camera::FrameSource::SourceVariable);
    }
    // Removes a picker set by the cancelled-scan row, so the next row reads frames again.
    void cleanup() { Camera::FrameSource::SetSourcePicker(nullptr); }
    void cleanupTestCase() { m_app.reset(); }

    void searchCommandFollowsTheIdentifier_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("canSearch");
        // How often SearchCommand must announce CanExecuteChanged over all the texts set.
        QTest::addColumn<int>("announcements");
        QTest::newRow("nothing typed") << QStringList{} << false << 0;
        QTest::newRow("an identifier") << QStringList{"P-0001"} << true << 1;
        // An empty text still allows a search; a null text does not.
        QTest::newRow("an empty text") << QStringList{""} << true << 1;
        QTest::newRow("typed, then cleared") << QStringList{"P-0001", ""} << true << 2;
        // Nothing announces the change, so a bound button keeps its state.
        QTest::newRow("typed, then set to null") << QStringList{"P-0001", QString()} << false << 1;
        QTest::newRow("null, then typed") << QStringList{QString(), "P"} << true << 1;
    }
    void searchCommandFollowsTheIdentifier()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, canSearch);
        QFETCH(int, announcements);
        const auto viewModel = NewViewModel();
        QSignalSpy announced(viewModel->SearchCommand(), &Mvvm::ICommand::CanExecuteChanged);
        QSignalSpy notified(viewModel.get(), &PatientSearchViewModel::PatientIdentifierChanged);

        for (const QString &text : typed)
            viewModel->SetPatientIdentifier(text);

        QCOMPARE(viewModel->SearchCommand()->CanExecute({}), canSearch);
        QCOMPARE(announced.size(), announcements);
        // PatientIdentifierChanged fires for every text set, also a null one, while
        // CanExecuteChanged does not.
        QCOMPARE(notified.size(), typed.size());
        // Scanning does not depend on the typed text.
        QVERIFY(viewModel->ScanCommand()->CanExecute({}));
    }

    void scan_data()
    {
        QTest::addColumn<bool>("barcode");
        QTest::addColumn<bool>("soundInPackage");
        QTest::addColumn<bool>("soundPlayed");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<int>("errors");
        QTest::newRow("barcode read") << true << true << true << QStringList{"P-0001"} << 0;
        // A cancelled scan plays nothing, opens nothing and logs one error.
        QTest::newRow("cancelled") << false << true << false << QStringList{} << 1;
        // With the sound missing, the scanned patient is still opened, and one error is logged.
        QTest::newRow("sound file missing") << true << false << false << QStringList{"P-0001"} << 1;
    }
    void scan()
    {
        QFETCH(bool, barcode);
        QFETCH(bool, soundInPackage);
        QFETCH(bool, soundPlayed);
        QFETCH(QStringList, opened);
        QFETCH(int, errors);
        if (barcode)
            ShowBarcode(QStringLiteral("P-0001"));
        else
            Camera::FrameSource::SetSourcePicker(&CancelledPick);
        QTemporaryDir emptyPackage;
        if (!soundInPackage)
            qputenv(IOS::MainBundle::PackageFolderVariable, emptyPackage.path().toLocal8Bit());
        const auto viewModel = NewViewModel();
        bool busyWhileOpening = false;
        // Catches the busy flag at the moment the navigation is asked to open; the busy flag must
        // already be set then.
        m_navigation->onOpen = [&] { busyWhileOpening = viewModel->IsBusy(); };

        Run(*viewModel, viewModel->ScanCommand());

        ExpectSound(soundPlayed);
        QCOMPARE(m_navigation->identifiers, opened);
        if (!opened.isEmpty()) {
            QCOMPARE(m_navigation->contexts, QList<Runtime::Decimal>{NoContext});
            QVERIFY(busyWhileOpening);
        }
        QCOMPARE(OwnErrors().size(), errors);
        // No row shows a toast; a cancelled scan and a missing sound are only logged.
        QVERIFY(m_app->toasts.toasts.isEmpty());
    }

    // One lookup at a time: while one runs, a further Search (Enter, a double click) or Scan
    // starts nothing, so one patient file opens, the one asked for first.
    void oneLookupAtATime_data()
    {
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QString>("opened");
        // A scan opens P-0001 from the barcode, a search P-0002 from the typed text; only the
        // first press's identifier may open.
        QTest::newRow("three searches") << "search search search" << "P-0002";
        QTest::newRow("three scans") << "scan scan scan" << "P-0001";
        QTest::newRow("scan, then search") << "scan search" << "P-0001";
        QTest::newRow("search, then scan") << "search scan" << "P-0002";
    }
    void oneLookupAtATime()
    {
        QFETCH(QString, presses);
        QFETCH(QString, opened);
        ShowBarcode(QStringLiteral("P-0001"));
        // Holds each open for 500 ms, so every later press arrives while the first lookup runs.
        m_navigation->hold = std::chrono::milliseconds(500);
        const auto viewModel = NewViewModel();
        viewModel->SetPatientIdentifier(QStringLiteral("P-0002"));
        int busyChanges = 0;
        connect(viewModel.get(), &PatientSearchViewModel::IsBusyChanged, this, [&] { ++busyChanges; });

        // All presses go out back to back, without waiting for one to end.
        for (const QString &press : presses.split(u' '))
            (press == u"scan" ? viewModel->ScanCommand() : viewModel->SearchCommand())->Execute({});
        // Set once at the first press and cleared once at the end of its lookup.
        QTRY_COMPARE_WITH_TIMEOUT(busyChanges, 2, 10000);

        QCOMPARE(m_navigation->identifiers, QStringList{opened});
        QVERIFY(!viewModel->IsBusy());
    }

    // The page's field and Enter, the real navigation service and the hospital server. White
    // space around the identifier (a phone keyboard adds a space after a word) is not part of
    // it; an identifier that cannot be asked for names no patient; the toast repeats at most
    // the start of a very long one.
    void typedIdentifierReachesServerAsOneSegment_data()
    {
        QTest::addColumn<QString>("typed");
        // What the server is asked for; null when nothing can be asked.
        QTest::addColumn<QString>("askedFor");
        // The identifier the not-found toast repeats; null when the patient is found.
        QTest::addColumn<QString>("echoed");
        // Slash, space, hash, question mark and a non-ASCII letter must all stay inside one path
        // segment.
        const QString known = QString::fromUtf8("VB/2024 #7?ü");
        const QString nobody = QString::fromUtf8("Łukasz/../x?y=1");
        QTest::newRow("a known patient") << known << known << QString();
        QTest::newRow("nobody") << nobody << nobody << nobody;
        QTest::newRow("a known patient, a space after it") << "P-0002 " << "P-0002" << QString();
        QTest::newRow("a known patient, white space around it") << QStringLiteral("  %1  ").arg(known) << known << QString();
        // A "." or ".." cannot be asked for as a path segment, so no request goes out and the
        // not-found toast repeats the trimmed text.
        QTest::newRow("dot dot") << ".." << QString() << "..";
        QTest::newRow("dot, spaces around it") << " . " << QString() << ".";
        const QString veryLong = QStringLiteral("P-0002").repeated(500);
        // 500 copies of P-0002 make 3000 characters: the request carries all of them, while the
        // toast repeats the first 39 and an ellipsis.
        QTest::newRow("a very long identifier") << veryLong << veryLong << veryLong.left(39) + QChar(0x2026);
    }
    void typedIdentifierReachesServerAsOneSegment()
    {
        QFETCH(QString, typed);
        QFETCH(QString, askedFor);
        QFETCH(QString, echoed);
        QCOMPARE(m_app->SignIn(), 0);
        // The real navigation service does the lookup, and the recording navigation is registered
        // so the page built below resolves it.
        m_navigation->forwardTo = std::make_shared<QoAppMobile::iOS::AppNavigationService>();
        m_app->container->RegisterInstance<QoAppMobile::Core::IAppNavigationService>(m_navigation);
        QQuickWindow window;
        window.resize(400, 760);
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<PatientSearchViewModel>());
        stack.View()->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        // Key events reach the focused field only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *viewModel = qobject_cast<PatientSearchViewModel *>(Mvvm::ViewFactory::BindingContext(stack.Pages().first()));
        QVERIFY(viewModel);
        // Cleared after sign-in and page creation, so only the lookup's request is counted.
        m_app->server.Journal().Clear();

        // Waits until the identifier field has focus, then types each character as text, as a
        // keyboard would.
        QTRY_VERIFY(window.activeFocusItem() && window.activeFocusItem()->objectName() == u"patientIdentifier");
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, &window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(viewModel->PatientIdentifier(), typed);
        // Return starts the search, as Enter does on the page.
        QTest::keyClick(&window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel->IsBusy(), 10000);
        // Puts the fixture's own navigation service back for later tests.
        m_app->container->RegisterInstance<QoAppMobile::Core::IAppNavigationService>(m_app->navigation);

        // The navigation receives the identifier without the white space around it.
        QCOMPARE(m_navigation->identifiers, QStringList{typed.trimmed()});
        QCOMPARE(m_navigation->contexts, QList<Runtime::Decimal>{NoContext});
        const auto requests = m_app->server.Journal().Requests();
        QCOMPARE(requests.size(), size_t(askedFor.isNull() ? 0 : 1));
        if (!askedFor.isNull()) {
            const QByteArray target = QByteArray::fromStdString(requests.front().target);
            const QByteArray prefix = "/api/patients/";
            QVERIFY2(target.startsWith(prefix), target);
            const QByteArray segment = target.mid(prefix.size());
            // Neither a raw slash nor a question mark may follow the prefix; decoded, the rest
            // must equal the identifier asked for, so it went as one percent-encoded segment.
            QVERIFY2(!segment.contains('/') && !segment.contains('?'), segment);
            QCOMPARE(QUrl::fromPercentEncoding(segment), askedFor);
            QCOMPARE(requests.front().status, 200);
        }
        QVERIFY(!ApplicationContext::Instance().IsNavigating());
        if (echoed.isNull()) {
            QCOMPARE(m_app->toasts.toasts.size(), 0);
            // A found patient pushes its page onto the stack, giving two pages; a not-found one
            // leaves only the search page.
            QCOMPARE(stack.Pages().size(), 2);
        } else {
            QCOMPARE(m_app->toasts.toasts.size(), 1);
            QCOMPARE(m_app->toasts.toasts.first().kind, 2);
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("PatientIdentNotFound").arg(echoed));
            QCOMPARE(stack.Pages().size(), 1);
        }
    }

    // A search that opens nothing tells so on this page, without a request for an identifier
    // that cannot be one: the page's input is held, so that the second tap of a double tap
    // does not search again. A found patient's page move holds it on its own.
    void searchThatOpensNothingHoldsInput_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("serverFails");
        QTest::addColumn<int>("pushes");
        QTest::addColumn<int>("holds");
        QTest::newRow("a known patient") << "P-0002" << false << 1 << 0;
        QTest::newRow("nobody") << "nobody" << false << 0 << 1;
        QTest::newRow("dot dot, no request") << ".." << false << 0 << 1;
        // The lookup route fails, so the patient is not opened, and the toast and the hold follow.
        QTest::newRow("server answers 500") << "P-0002" << true << 0 << 1;
    }
    void searchThatOpensNothingHoldsInput()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, serverFails);
        QFETCH(int, pushes);
        QFETCH(int, holds);
        QCOMPARE(m_app->SignIn(), 0);
        if (serverFails)
            m_app->FailRoute("/api/patients/");
        m_navigation->forwardTo = std::make_shared<QoAppMobile::iOS::AppNavigationService>();
        const auto viewModel = NewViewModel();
        // Records the pushes and input holds of the search page.
        const auto page = std::make_shared<RecordingPageNavigation>();
        viewModel->SetNavigation(page);
        viewModel->SetPatientIdentifier(identifier);

        Run(*viewModel, viewModel->SearchCommand());

        // The navigation always receives the identifier as set, even ".." for which no request
        // goes out.
        QCOMPARE(m_navigation->identifiers, QStringList{identifier});
        QCOMPARE(page->pushes, pushes);
        // Each toast on this page comes with one input hold.
        QCOMPARE(m_app->toasts.toasts.size(), holds);
        QCOMPARE(page->inputHolds, holds);
    }

    void networkDown_data()
    {
        QTest::addColumn<bool>("scan");
        QTest::newRow("scan") << true;
        QTest::newRow("typed search") << false;
    }
    void networkDown()
    {
        QFETCH(bool, scan);
        // With a network up, the row runs again in a child process with its own network namespace,
        // where only loopback is up, and passes when the child exits with 0.
        if (XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable()) {
            // This very case again, in a network namespace of its own with only loopback up.
            const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
            const QString ip = QStandardPaths::findExecutable(QStringLiteral("ip"), {"/usr/sbin", "/sbin", "/usr/bin"});
            // Needs unshare and ip, and unshare -n must work for this user; otherwise the row is
            // skipped.
            if (unshare.isEmpty() || ip.isEmpty() || QProcess::execute(unshare, {"-n", "true"}) != 0)
                QSKIP("No network namespaces here.");
            QProcess offline;
            offline.setProcessChannelMode(QProcess::MergedChannels);
            // The shell brings loopback up, then execs this test binary ($0) with the function and
            // row tag as its argument, so only this row runs in the child.
            offline.start(unshare, {"-n", "sh", "-c", QStringLiteral("%1 link set lo up && exec \"$0\" \"$@\"").arg(ip),
                                    QCoreApplication::applicationFilePath(),
                                    QStringLiteral("networkDown:%1").arg(QTest::currentDataTag())});
            QVERIFY(offline.waitForFinished(60000));
            // The child's merged output becomes the failure message.
            QVERIFY2(offline.exitCode() == 0, offline.readAll().constData());
            return;
        }
        // Offline, the barcode and the typed text both name P-0001, so either command has an
        // identifier to look up.
        ShowBarcode(QStringLiteral("P-0001"));
        const auto viewModel = NewViewModel();
        viewModel->SetPatientIdentifier(QStringLiteral("P-0001"));

        Run(*viewModel, scan ? viewModel->ScanCommand() : viewModel->SearchCommand());

        // A scan still reads the barcode and plays its sound offline; a typed search plays none.
        ExpectSound(scan);
        // Offline, no open is asked for at all, and one offline toast is shown with no logged
        // error.
        QVERIFY(m_navigation->identifiers.isEmpty());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, 2);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("OfflineMessage"));
        QVERIFY(OwnErrors().isEmpty());
    }
};

// Creates the application object and runs the private slots; an argument such as networkDown:scan
// runs that one row.
QTEST_MAIN(TestPatientSearchViewModel)
#include "tst_patientsearchviewmodel.moc"
