// SPDX-License-Identifier: MIT
#include "app/pagelayout.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "platform/ios/forms.h"
#include "tests/app/appfixture.h"
#include "platform/ios/appdirectories.h"
#include "tests/app/photofakes.h"
#include "tests/app/recordingpagenavigation.h"
#include "translator/translateextension.h"
#include "uitools-ios/networkstatus.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::LoginViewModel;
using QoAppMobile::iOS::PhotoCaptureViewModel;
using QoAppMobile::Translator::TranslateExtension;
using WebApis::ShareModels::ReferenceItem;
using namespace std::chrono_literals;

using StreamMaker = std::function<std::shared_ptr<QIODevice>()>;
// Declaring the std::function types as metatypes lets QTest data columns carry them, as the _data
// functions below do.
Q_DECLARE_METATYPE(StreamMaker)
using ServerStep = std::function<void(AppFixture &)>;
Q_DECLARE_METATYPE(ServerStep)

namespace {
// Remote log entries are tagged with their source's type name. ViewModelEntries keeps only the
// entries carrying this one.
const QString ViewModelTypeName = QStringLiteral("QoAppMobile::iOS::PhotoCaptureViewModel");

// Fills the buffer with a repeating run of 23 characters starting at seed. With seed 'a', byte 22
// is 'w' and byte 23 is 'a' again. Different seeds give different contents, so photos A and B can
// be told apart byte for byte. Every byte is written, so starting from Qt::Uninitialized leaves
// nothing unset.
QByteArray PhotoBytes(int size, char seed = 'a')
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 23);
    return bytes;
}

// Builds a reference item whose label is derived from its id, for example "Label 5" for id 5.
std::shared_ptr<ReferenceItem> Reference(int id, const QString &code)
{
    auto item = std::make_shared<ReferenceItem>();
    item->Id = id;
    item->Label = QStringLiteral("Label %1").arg(id);
    item->Code = code;
    return item;
}

// Id 1001 and code P-0001 reappear in the upload address /api/patients/1001/files/5 and in the
// file name prefix FOTO_P-0001_.
std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> Patient()
{
    auto record = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
    record->PatientId = 1001;
    record->PatientCode = QStringLiteral("P-0001");
    return record;
}

// Each call makes a fresh PhotoStream. A declared length above the real size, such as 5000 for
// 1000 bytes, makes the stream end early.
StreamMaker Stream(const QByteArray &bytes, qint64 declared)
{
    return [bytes, declared] { return std::make_shared<PhotoStream>(bytes, declared); };
}

// A photo as the camera hands it over: a file it stored in the app's folder, opened.
StreamMaker StoredStream(const QByteArray &bytes, const QString &path)
{
    // Each call writes the bytes to path, truncating any earlier content, and throws if the file
    // cannot be opened or fully written. It then rewinds to the start so the reader gets every
    // byte. The file stays on disk, so the tests can check when the view model removes it.
    return [bytes, path]() -> std::shared_ptr<QIODevice> {
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate) || file->write(bytes) != bytes.size())
            throw Runtime::Exception(QStringLiteral("The photo cannot be stored."));
        file->seek(0);
        return file;
    };
}

StreamMaker Cancelled()
{
    // Each call throws, as a cancelled capture does, instead of returning a stream.
    return []() -> std::shared_ptr<QIODevice> {
        throw Runtime::InvalidOperationException(QStringLiteral("The user cancelled the capture."));
    };
}
} // namespace

// The photo screen's view model against the hospital server, with a scripted camera.
class TestPhotoCaptureViewModel : public QObject
{
    Q_OBJECT

    AppFixture m_app;
    // Recreated in init, so sentFiles and uploads count only the current test's sends.
    std::shared_ptr<RecordingDataService> m_dataService;
    // Read when the view model calls its service factory, not when the view model is built, so it
    // must be set before a capture starts, as Take does.
    StreamMaker m_nextStream;
    // How long the fake camera takes to answer. init resets it to zero so only the tests that set
    // it see an open camera.
    std::chrono::milliseconds m_cameraDelay{0};

    // The default code "WF" matches the reference item with id 5 in the data set up in
    // initTestCase.
    std::unique_ptr<PhotoCaptureViewModel> NewViewModel(const QString &code = QStringLiteral("WF"))
    {
        // The factory captures this, so each service it makes uses the stream maker and delay
        // current at that moment.
        auto viewModel = std::make_unique<PhotoCaptureViewModel>(
            m_dataService, std::make_shared<FixedCodeLookup>(code),
            [this] { return std::make_unique<FakePhotoService>(m_nextStream, m_cameraDelay); });
        viewModel->SetRecord(Patient());
        return viewModel;
    }

    void Take(PhotoCaptureViewModel &viewModel, StreamMaker stream)
    {
        m_nextStream = std::move(stream);
        // QCoro::waitFor runs the event loop until the capture coroutine has finished, so the test
        // continues with its outcome settled.
        QCoro::waitFor(viewModel.TakePhotoAsync());
    }

    /// A shown photo page whose reference item is chosen, holding photo A as the camera stored it.
    struct PageWithPhotoA
    {
        std::unique_ptr<PhotoCaptureViewModel> viewModel;
        // Records what the view model asks of navigation: pushed pages, removals and input holds.
        std::shared_ptr<RecordingPageNavigation> navigation = std::make_shared<RecordingPageNavigation>();
        QByteArray photo;
        // The stored photo's file lives in the app's temporary folder, where tests check whether
        // the view model removed it.
        QString path = IOS::TemporaryDirectory() + QStringLiteral("tst_photo_a.jpg");
    };
    void ShowPageWithPhotoA(PageWithPhotoA &page, int size)
    {
        // Navigation is set before OnAppearing, and the reference selection is awaited before the
        // capture, so a later send has a reference item to file the photo under.
        page.viewModel = NewViewModel();
        page.viewModel->SetNavigation(page.navigation);
        page.viewModel->OnAppearing();
        QTRY_VERIFY(page.viewModel->References()->SelectedReference());
        page.photo = PhotoBytes(size, 'a');
        Take(*page.viewModel, StoredStream(page.photo, page.path));
    }

    QStringList ViewModelEntries(const QString &level) const
    {
        QStringList texts;
        // Keeps the message texts, in log order, of the entries from this view model at the given
        // level.
        for (const auto &entry : m_app.remoteLog->entries) {
            if (entry.first == ViewModelTypeName && entry.level == level)
                texts.append(entry.second);
        }
        return texts;
    }

    QList<QByteArray> StoredPhotos()
    {
        QList<QByteArray> photos;
        // Reads back each part the server stored. A file that cannot be opened yields an empty
        // array, so the list length still equals the number of parts.
        for (const auto &part : m_app.server.Uploads().ReceivedParts()) {
            QFile file(QString::fromStdString(part.storedPath.string()));
            photos.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return photos;
    }

    // The send checks the device's network before it uploads.
    static void RequireNetwork()
    {
        if (!XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
            QSKIP("This machine has no network.");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.started);
        // The login page an ended sign-in shows over the photo.
        IOS::Forms::Init();
        Mvvm::ViewFactory::Register<LoginViewModel>(QoAppMobile::iOS::PageLayout(u"LoginPage"));
        // Three items: ids 1, 5 and 6 with codes AB, WF and an empty code. Set once here, before
        // any view model appears and reads them.
        ApplicationContext::Instance().SetReferenceData(
            QoAppMobile::Core::OptionalList<ReferenceItem>({Reference(1, "AB"), Reference(5, "WF"), Reference(6, "")}));
    }

    void init()
    {
        // Each test starts signed in, with no stored uploads and no log entries, so counts begin
        // at zero.
        m_app.Reset();
        QCOMPARE(m_app.SignIn(), 0);
        m_app.server.Uploads().Clear();
        m_app.remoteLog->entries.clear();
        m_dataService = std::make_shared<RecordingDataService>();
        m_cameraDelay = 0ms;
    }
    // Some rows shorten the client's inactivity timeout to one second; restoring the default here
    // keeps it from leaking into later tests.
    void cleanup() { TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(TornelAppsDoctorWebApi::HttpClient::DefaultInactivityTimeout); }

    void captureReadsTheWholeStream_data()
    {
        QTest::addColumn<int>("size");
        // The last row, 4097 bytes in 4096-byte chunks, needs a second read for its final byte.
        QTest::addColumn<int>("chunk"); // 0: the whole photo in one read
        QTest::newRow("one byte") << 1 << 0;
        QTest::newRow("one read buffer") << 4096 << 0;
        QTest::newRow("a camera photo") << 3'000'001 << 0;
        QTest::newRow("in chunks of 1 byte") << 5000 << 1;
        QTest::newRow("in chunks of 7 bytes") << 70'001 << 7;
        QTest::newRow("in chunks of 4096 bytes") << 250'000 << 4096;
        QTest::newRow("a photo one byte over a chunk") << 4097 << 4096;
    }
    void captureReadsTheWholeStream()
    {
        QFETCH(int, size);
        QFETCH(int, chunk);
        auto viewModel = NewViewModel();
        const QByteArray bytes = PhotoBytes(size);
        std::shared_ptr<QBuffer> stream;
        if (chunk)
            stream = std::make_shared<ChunkedPhotoStream>(bytes, chunk);
        else
            stream = std::make_shared<PhotoStream>(bytes, size);
        Take(*viewModel, [stream] { return stream; });
        if (chunk)
            QVERIFY(static_cast<ChunkedPhotoStream &>(*stream).reads >= (size + chunk - 1) / chunk);

        const auto photo = viewModel->CurrentPhoto();
        QVERIFY(photo);
        QCOMPARE(photo->Length, qint64(size));
        QCOMPARE(photo->Bytes.size(), size);
        QVERIFY(photo->Bytes == bytes);
        // After reading, the stream is rewound to its start, because the shown picture reads from
        // the same stream.
        QCOMPARE(stream->pos(), 0);
        // The picture shown reads from the very stream.
        QCOMPARE(viewModel->PhotoSource().SourceKind(), Mvvm::ImageSource::Kind::Stream);
        // Stream() returns a factory; calling it must give back the very object the camera
        // delivered.
        QCOMPARE(viewModel->PhotoSource().Stream()().get(), stream.get());
        QVERIFY(viewModel->SendCommand()->CanExecute({}));
        QVERIFY(!viewModel->IsWorking());
        QCOMPARE(viewModel->ContentOpacity(), 1.0);
        QVERIFY(ViewModelEntries("error").isEmpty());
    }

    void failedCaptureChangesNothing_data()
    {
        QTest::addColumn<bool>("earlierPhoto");
        QTest::addColumn<StreamMaker>("capture");
        QTest::newRow("cancelled, earlier photo kept") << true << Cancelled();
        QTest::newRow("stream ends early, earlier photo kept") << true << Stream(PhotoBytes(1000), 5000);
        // A factory returning nullptr counts as a failed capture, like a thrown cancel.
        QTest::newRow("no stream at all, earlier photo kept") << true << StreamMaker([] { return nullptr; });
        QTest::newRow("cancelled, still no photo") << false << Cancelled();
        // Declaring 11 bytes for 10 leaves the stream one byte short.
        QTest::newRow("stream ends early, still no photo") << false << Stream(PhotoBytes(10), 11);
    }
    void failedCaptureChangesNothing()
    {
        QFETCH(bool, earlierPhoto);
        QFETCH(StreamMaker, capture);
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        if (earlierPhoto)
            Take(*viewModel, Stream(PhotoBytes(500, 'x'), 500));
        const auto photoBefore = viewModel->CurrentPhoto();
        // Copied before the failed capture, so the comparison after it sees any replacement.
        const Mvvm::ImageSource sourceBefore = viewModel->PhotoSource();

        Take(*viewModel, capture);

        QCOMPARE(viewModel->CurrentPhoto(), photoBefore);
        if (earlierPhoto)
            QVERIFY(photoBefore->Bytes == PhotoBytes(500, 'x'));
        QVERIFY(viewModel->PhotoSource() == sourceBefore);
        // Send stays enabled only if there was an earlier photo to send.
        QCOMPARE(viewModel->SendCommand()->CanExecute({}), earlierPhoto);
        // Each failed capture leaves exactly one error log entry and no toast.
        QCOMPARE(ViewModelEntries("error").size(), 1);
        QVERIFY(m_app.toasts.toasts.isEmpty());
        QVERIFY(!viewModel->IsWorking());
    }

    void successfulSendDeliversThePhoto()
    {
        RequireNetwork();
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        QTRY_VERIFY(viewModel->References()->SelectedReference());
        const QByteArray bytes = PhotoBytes(250'000);
        Take(*viewModel, Stream(bytes, bytes.size()));
        const Mvvm::ImageSource shown = viewModel->PhotoSource();
        // One second of slack lets a file date that starts just before this line still pass the
        // lower bound.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

        QCoro::waitFor(viewModel->SendPhotoAsync());

        // What the view model handed over...
        QCOMPARE(m_dataService->sentFiles.size(), 1);
        const auto &file = m_dataService->sentFiles.first();
        QVERIFY(file.FileName.startsWith(QLatin1String("FOTO_P-0001_")));
        QVERIFY(file.FileName.endsWith(QLatin1String(".jpg")));
        QCOMPARE(file.FileType, QStringLiteral("JPG"));
        QCOMPARE(file.PatientCode, QStringLiteral("P-0001"));
        QCOMPARE(file.ReferenceItemId, 5);
        // The date the view model hands over must fall within the send.
        QVERIFY(file.Date && *file.Date >= before && *file.Date <= QDateTime::currentDateTime());
        // The prefix "FOTO_P-0001_" is 12 characters, so the next 15 are the stamp in
        // yyyyMMdd_HHmmss form. It must equal the file date with its milliseconds dropped.
        QCOMPARE(QDateTime::fromString(file.FileName.mid(12, 15), QStringLiteral("yyyyMMdd_HHmmss")),
                 file.Date->addMSecs(-file.Date->time().msec()));
        // ...and what the server received: the patient and reference in the address, the name and the same bytes.
        const auto requests = m_app.server.Journal().Requests();
        // The address carries the patient id 1001 and the id 5 of the reference item whose code is
        // WF.
        QCOMPARE(QString::fromStdString(requests.back().path), QStringLiteral("/api/patients/1001/files/5"));
        const auto parts = m_app.server.Uploads().ReceivedParts();
        QCOMPARE(parts.size(), size_t(1));
        QCOMPARE(QString::fromStdString(parts.front().fileName), file.FileName);
        QCOMPARE(StoredPhotos(), QList<QByteArray>{bytes});
        // The log entry names the file and ends with the separator and the length.
        QCOMPARE(ViewModelEntries("info"), QStringList{file.FileName + QStringLiteral("; bytes 250000")});
        QVERIFY(ViewModelEntries("error").isEmpty());

        QCOMPARE(m_app.toasts.toasts.size(), 1);
        QCOMPARE(m_app.toasts.toasts.first().kind, 1);
        QCOMPARE(m_app.toasts.toasts.first().message, TranslateExtension::Translate(QStringLiteral("FileSent")));
        QVERIFY(!viewModel->CurrentPhoto());
        QVERIFY(!viewModel->SendCommand()->CanExecute({}));
        // A sent photo is cleared from CurrentPhoto, yet the picture shown stays the same.
        QVERIFY(viewModel->PhotoSource() == shown);
        QVERIFY(!viewModel->IsWorking());
    }

    // A doctor in a hurry taps again while the upload runs on a slow ward network.
    void tapsDuringTheUploadSendOnce_data()
    {
        QTest::addColumn<bool>("takeAnother");
        QTest::newRow("Send again") << false;
        QTest::newRow("Take photo, then Send again") << true;
    }
    void tapsDuringTheUploadSendOnce()
    {
        QFETCH(bool, takeAnother);
        RequireNetwork();
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        const QByteArray bytes = PhotoBytes(90'000);
        Take(*viewModel, Stream(bytes, bytes.size()));
        // The 800 ms delay on every route under /api/patients/ keeps the upload running while the
        // test taps again.
        m_app.server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(800)});

        viewModel->SendCommand()->Execute({});
        QTest::qWait(50);
        viewModel->SendCommand()->Execute({});
        // While a send runs, neither command can execute, so the second Execute is ignored.
        QVERIFY(!viewModel->SendCommand()->CanExecute({}));
        QVERIFY(!viewModel->TakePhotoCommand()->CanExecute({}));
        // The photo on its way stays the one shown: the camera does not open meanwhile.
        if (takeAnother)
            Take(*viewModel, Stream(PhotoBytes(40'000, 'k'), 40'000));
        // The extra Take finishes here without replacing the photo being sent.
        QVERIFY(viewModel->CurrentPhoto()->Bytes == bytes);
        // 50 ms plus 300 ms is still within the 800 ms delay, so this third tap also falls during
        // the upload.
        QTest::qWait(300);
        viewModel->SendCommand()->Execute({});
        QTRY_COMPARE(m_app.toasts.toasts.size(), 1);

        // Three taps gave exactly one upload.
        QCOMPARE(m_dataService->uploads, 1);
        QCOMPARE(StoredPhotos(), QList<QByteArray>{bytes});
        QCOMPARE(m_app.toasts.toasts.first().kind, 1);
        QVERIFY(!viewModel->CurrentPhoto());
        // Once the send has ended, taking a photo is possible again.
        QVERIFY(viewModel->TakePhotoCommand()->CanExecute({}));
    }

    // Photo A is on its way (the server answers late) when the doctor taps Take photo, maybe
    // after Back: the camera waits until A's send has ended, so A is never replaced unseen. A
    // send that fails keeps A, shown, for another attempt; one the server takes lets the page
    // go when Back was asked, with nothing else left behind.
    void photoTakenDuringASendWaitsForIt_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("backAsked");
        QTest::newRow("send fails") << 500 << false;
        QTest::newRow("Back asked, send fails") << 500 << true;
        QTest::newRow("send taken") << 0 << false;
        QTest::newRow("Back asked, send taken") << 0 << true;
    }
    void photoTakenDuringASendWaitsForIt()
    {
        QFETCH(int, status);
        QFETCH(bool, backAsked);
        RequireNetwork();
        PageWithPhotoA page;
        ShowPageWithPhotoA(page, 60'000);
        // A failed QTRY in the helper returns only from the helper, so the test stops here itself.
        if (QTest::currentTestFailed())
            return;
        // References into page, so resetting viewModel below destroys the page's view model.
        auto &[viewModel, navigation, photoA, pathA] = page;
        const Mvvm::ImageSource shownA = viewModel->PhotoSource();
        // Rows with status 0 expect the server to take the upload; 500 rows expect it to fail.
        m_app.server.Switches().Set("/api/patients/", {.delay = 800ms, .status = status});

        viewModel->SendCommand()->Execute({});
        if (backAsked)
            QVERIFY(viewModel->OnBackButtonPressed());
        QVERIFY(!viewModel->TakePhotoCommand()->CanExecute({}));
        // Shared so that the copy captured by the stream maker and the test see the same counter.
        const auto cameraOpened = std::make_shared<int>(0);
        Take(*viewModel, [cameraOpened] {
            ++*cameraOpened;
            return std::make_shared<PhotoStream>(PhotoBytes(40'000, 'b'), 40'000);
        });

        QTRY_COMPARE(m_app.toasts.toasts.size(), 1);
        // In both outcomes, the capture asked during the send never reaches the camera.
        QCOMPARE(*cameraOpened, 0);
        QVERIFY(!viewModel->IsWorking());
        QVERIFY(viewModel->TakePhotoCommand()->CanExecute({}));
        if (status == 0) {
            QCOMPARE(m_app.toasts.toasts.first().message, TranslateExtension::Translate(QStringLiteral("FileSent")));
            QCOMPARE(StoredPhotos(), QList<QByteArray>{photoA});
            QVERIFY(!viewModel->CurrentPhoto());
            // A photo the server took has its stored file removed, and the page is removed only
            // when Back was asked during the send.
            QVERIFY(!QFile::exists(pathA));
            QCOMPARE(navigation->removals, backAsked ? 1 : 0);
        } else {
            QCOMPARE(m_app.toasts.toasts.first().message, TranslateExtension::Translate(QStringLiteral("SendFail")));
            QVERIFY(viewModel->CurrentPhoto()->Bytes == photoA);
            QVERIFY(viewModel->PhotoSource() == shownA);
            // A failed send keeps the file for another attempt, and the page stays even if Back
            // was asked.
            QVERIFY(QFile::exists(pathA));
            QVERIFY(viewModel->SendCommand()->CanExecute({}));
            QCOMPARE(navigation->removals, 0);
        }
        viewModel.reset();
        // Destroying the view model removes a file it still holds.
        QVERIFY(!QFile::exists(pathA));
    }

    // While the camera is open nothing is sent and no second camera opens: the photo it
    // delivers is the one the next send carries, and no send can be on its way when it comes.
    void sendWaitsWhileTheCameraIsOpen()
    {
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        QTRY_VERIFY(viewModel->References()->SelectedReference());
        const QByteArray photoA = PhotoBytes(20'000, 'a');
        Take(*viewModel, Stream(photoA, photoA.size()));
        // A 300 ms camera delay keeps the capture open while the commands below are tried.
        m_cameraDelay = 300ms;
        const QByteArray photoB = PhotoBytes(30'000, 'b');
        const auto cameraOpened = std::make_shared<int>(0);
        m_nextStream = [cameraOpened, photoB] {
            ++*cameraOpened;
            return std::make_shared<PhotoStream>(photoB, photoB.size());
        };

        viewModel->TakePhotoCommand()->Execute({});
        // While the camera is open, Send cannot execute, and the Execute calls that follow are
        // ignored.
        QVERIFY(!viewModel->SendCommand()->CanExecute({}));
        viewModel->SendCommand()->Execute({});
        viewModel->TakePhotoCommand()->Execute({});

        QTRY_VERIFY(!viewModel->IsWorking());
        // The second Take during the open capture did not open another camera.
        QCOMPARE(*cameraOpened, 1);
        QCOMPARE(m_dataService->uploads, 0);
        QVERIFY(viewModel->CurrentPhoto()->Bytes == photoB);
        QVERIFY(viewModel->SendCommand()->CanExecute({}));
    }

    // A send that fails at once (the server down, or answering 500 straight away) has ended
    // before the doctor's next tap: the first Back asks, and only a second one drops the
    // photo, saying so. A new photo answers the question too: it was never sent.
    void backAfterAFailedSendAsksFirst_data()
    {
        QTest::addColumn<ServerStep>("breakSend");
        QTest::addColumn<ServerStep>("mendSend");
        QTest::addColumn<bool>("newPhoto");
        const ServerStep refuse = [](AppFixture &app) { app.StopServer(); };
        // QVERIFY inside the lambda fails the running test if the server cannot be started again.
        const ServerStep serveAgain = [](AppFixture &app) { QVERIFY(app.StartServerAgain()); };
        const ServerStep fail = [](AppFixture &app) { app.FailRoute("/api/patients/"); };
        const ServerStep mend = [](AppFixture &app) { app.server.Switches().Clear(); };
        QTest::newRow("refused connection, Back again") << refuse << serveAgain << false;
        QTest::newRow("immediate 500, Back again") << fail << mend << false;
        QTest::newRow("refused connection, a new photo") << refuse << serveAgain << true;
        QTest::newRow("immediate 500, a new photo") << fail << mend << true;
    }
    void backAfterAFailedSendAsksFirst()
    {
        QFETCH(ServerStep, breakSend);
        QFETCH(ServerStep, mendSend);
        QFETCH(bool, newPhoto);
        RequireNetwork();
        PageWithPhotoA page;
        ShowPageWithPhotoA(page, 50'000);
        if (QTest::currentTestFailed())
            return;
        auto &[viewModel, navigation, photoA, pathA] = page;
        breakSend(m_app);

        viewModel->SendCommand()->Execute({});
        // A failed send holds the doctor's input once. Waiting for that hold also waits for the
        // send to end.
        QTRY_COMPARE(navigation->inputHolds, 1);

        const auto tr = [](const char *key) { return TranslateExtension::Translate(QString::fromLatin1(key)); };
        QCOMPARE(m_app.toasts.toasts.size(), 1);
        QCOMPARE(m_app.toasts.toasts.first().message, tr("SendFail"));
        // The first Back after a failure keeps the page, returns true, warns that Back discards
        // the photo, and holds input again.
        QVERIFY(viewModel->OnBackButtonPressed());
        QCOMPARE(m_app.toasts.toasts.size(), 2);
        QCOMPARE(m_app.toasts.toasts.last().kind, WarningToast);
        QCOMPARE(m_app.toasts.toasts.last().message, tr("BackDiscards"));
        QCOMPARE(navigation->inputHolds, 2);
        QVERIFY(viewModel->CurrentPhoto()->Bytes == photoA);
        QVERIFY(QFile::exists(pathA));
        // The server is mended so nothing later in the test fails on it; the final check still
        // finds nothing stored.
        mendSend(m_app);

        if (newPhoto) {
            const QString pathB = IOS::TemporaryDirectory() + QStringLiteral("tst_photo_b.jpg");
            Take(*viewModel, StoredStream(PhotoBytes(30'000, 'b'), pathB));
            // Taking photo B removes photo A's file.
            QVERIFY(!QFile::exists(pathA));
            // Photo B was never sent: Back leaves at once, as the doctor's own choice.
            QVERIFY(!viewModel->OnBackButtonPressed());
            viewModel.reset();
            // Leaving with the never-sent photo B adds no toast.
            QCOMPARE(m_app.toasts.toasts.size(), 2);
            QVERIFY(!QFile::exists(pathB));
        } else {
            // The second Back, right after the warning, leaves: it returns false, and destroying
            // the view model drops photo A with a SendDropped warning.
            QVERIFY(!viewModel->OnBackButtonPressed());
            viewModel.reset();
            QCOMPARE(m_app.toasts.toasts.size(), 3);
            QCOMPARE(m_app.toasts.toasts.last().kind, WarningToast);
            QCOMPARE(m_app.toasts.toasts.last().message, tr("SendDropped"));
            QVERIFY(!QFile::exists(pathA));
        }
        QVERIFY(StoredPhotos().isEmpty());
    }

    // The doctor leaves while the camera is open: its photo, when it comes, is nobody's, and
    // the copy it stored in the app's folder goes at once.
    void cameraAnswerForAGonePageRemovesItsFile()
    {
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        m_cameraDelay = 300ms;
        const QString path = IOS::TemporaryDirectory() + QStringLiteral("tst_photo_late.jpg");
        const auto answers = std::make_shared<int>(0);
        // Counts the camera's answers and stores the photo as the camera would.
        m_nextStream = [answers, store = StoredStream(PhotoBytes(20'000), path)] {
            ++*answers;
            return store();
        };

        viewModel->TakePhotoCommand()->Execute({});
        // The view model is destroyed while the camera is still waiting its 300 ms.
        viewModel.reset();

        // The answer comes only after the page is gone, and its file must be removed by then.
        QTRY_COMPARE(*answers, 1);
        QVERIFY(!QFile::exists(path));
    }

    // A large photo on its way: the page hears how far it has gone, rising to the whole photo
    // before the server's answer, and back to nothing once the send has ended, however it ended.
    void sendProgressFollowsTheUpload_data()
    {
        QTest::addColumn<ServerStep>("reply");
        QTest::addColumn<int>("stored");
        // The stored column is how many photos the server keeps once held answers are released.
        QTest::newRow("taken") << ServerStep([](AppFixture &) {}) << 1;
        QTest::newRow("refused after the whole photo (500)")
            << ServerStep([](AppFixture &app) { app.FailRoute("/api/patients/", 500); }) << 0;
        QTest::newRow("no answer after the whole photo") << ServerStep([](AppFixture &app) {
            // A one-second inactivity timeout makes the client give up on the stalled reply;
            // cleanup restores the default.
            TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(1000ms);
            app.StallRoute("/api/patients/");
        }) << 1;
    }
    void sendProgressFollowsTheUpload()
    {
        QFETCH(ServerStep, reply);
        QFETCH(int, stored);
        RequireNetwork();
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        QTRY_VERIFY(viewModel->References()->SelectedReference());
        // 8 MiB is large enough to report progress in several steps.
        const QByteArray bytes = PhotoBytes(8 * 1024 * 1024);
        Take(*viewModel, Stream(bytes, bytes.size()));
        QList<double> heard;
        connect(viewModel.get(), &PhotoCaptureViewModel::SendProgressChanged, this,
                [&] { heard.append(viewModel->SendProgress()); });
        reply(m_app);

        QCoro::waitFor(viewModel->SendPhotoAsync());

        QCOMPARE(m_app.toasts.toasts.size(), 1);
        QCOMPARE(viewModel->SendProgress(), 0.0);
        QVERIFY(!heard.isEmpty());
        QCOMPARE(heard.last(), 0.0);
        // Every value heard except the final reset.
        const QList<double> during = heard.first(heard.size() - 1);
        // Progress never goes back, stays within (0, 1], passes through at least one partial value
        // and reaches the whole photo.
        QVERIFY(std::is_sorted(during.begin(), during.end()));
        QVERIFY(std::all_of(during.begin(), during.end(), [](double part) { return part > 0 && part <= 1; }));
        QVERIFY(std::any_of(during.begin(), during.end(), [](double part) { return part < 1; }));
        QCOMPARE(during.last(), 1.0);
        // A held answer is let go: the server stores what it was sent before the next test.
        m_app.server.Switches().Clear();
        QTRY_COMPARE(StoredPhotos().size(), stored);
    }

    void failedSendKeepsThePhoto_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("uploads");
        QTest::newRow("server refuses: no result") << 500 << QStringLiteral("WF") << 1;
        QTest::newRow("server answers an error body: no result") << 0 << QStringLiteral("WF") << 1;
        // Fails before its upload: the same failure, the same kind of toast.
        QTest::newRow("code matches no reference item: nothing sent") << 0 << QStringLiteral("ZZ") << 0;
    }
    void failedSendKeepsThePhoto()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(int, uploads);
        RequireNetwork();
        auto viewModel = NewViewModel(code);
        viewModel->OnAppearing();
        const QByteArray bytes = PhotoBytes(70'000);
        Take(*viewModel, Stream(bytes, bytes.size()));
        const auto photo = viewModel->CurrentPhoto();
        Hospital::RouteSwitch refusal;
        // A non-zero status makes the server refuse; with 0 it answers the JSON error body
        // instead.
        if (status)
            refusal.status = status;
        else
            refusal.body = R"({"error":"disk_full","message":"No room."})";
        m_app.server.Switches().Set("/api/patients/", refusal);

        QCoro::waitFor(viewModel->SendPhotoAsync());

        QCOMPARE(m_dataService->uploads, uploads);
        QCOMPARE(m_app.toasts.toasts.size(), 1);
        QCOMPARE(m_app.toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app.toasts.toasts.first().message, TranslateExtension::Translate(QStringLiteral("SendFail")));
        // The failed send keeps the same photo object, not a copy.
        QCOMPARE(viewModel->CurrentPhoto(), photo);
        QVERIFY(viewModel->SendCommand()->CanExecute({}));
        QVERIFY(!viewModel->IsWorking());
        QVERIFY(StoredPhotos().isEmpty());

        // Once the server takes it, a second send delivers the same photo.
        m_app.server.Switches().Clear();
        // For the ZZ row nothing is selected, so the first reference item (id 1) is chosen to let
        // the retry go through.
        if (!viewModel->References()->SelectedReference())
            viewModel->References()->SetSelectedReference(ApplicationContext::Instance().ReferenceData()->first());
        QCoro::waitFor(viewModel->SendPhotoAsync());
        QCOMPARE(StoredPhotos(), QList<QByteArray>{bytes});
        QVERIFY(!viewModel->CurrentPhoto());
    }

    void unreachableNetworkKeepsThePhoto()
    {
        // A process in a network namespace of its own sees only a loopback interface.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        // The test is skipped when unshare is missing or cannot create a network namespace here.
        if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
            QSKIP("No network namespaces here.");
        QProcess helper;
        // The helper program named by PHOTO_OFFLINE_HELPER runs inside its own network namespace
        // and prints one line per observation to standard output.
        helper.start(unshare, {QStringLiteral("-n"), QStringLiteral(PHOTO_OFFLINE_HELPER)});
        QVERIFY(helper.waitForFinished());
        QCOMPARE(helper.exitCode(), 0);

        const auto tr = [](const char *key) { return TranslateExtension::Translate(QString::fromLatin1(key)); };
        // Expected lines: the offline title and message twice, then the Error title with SendFail,
        // no uploads, the photo kept with Send enabled, and one error log entry.
        const QStringList expected{
            QStringLiteral("2|%1|%2").arg(tr("OfflineTitle"), tr("OfflineMessage")),
            QStringLiteral("2|%1|%2").arg(tr("OfflineTitle"), tr("OfflineMessage")),
            QStringLiteral("2|%1|%2").arg(tr("Error"), tr("SendFail")),
            QStringLiteral("uploads 0"),
            QStringLiteral("photo kept, send enabled"),
            QStringLiteral("error entries 1"),
        };
        QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), expected);
    }

    void referencePreselection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("selectedId");
        QTest::newRow("null code keeps the first item") << QString() << 1;
        // The empty code does not pick item 6, whose code is empty: it keeps the first item, id 1.
        QTest::newRow("empty code keeps the first item") << QString("") << 1;
        QTest::newRow("the screen's code") << QStringLiteral("WF") << 5;
        // A code that matches no item leaves the selection empty, shown as -1.
        QTest::newRow("a code no item has: no selection") << QStringLiteral("ZZ") << -1;
    }
    void referencePreselection()
    {
        QFETCH(QString, code);
        QFETCH(int, selectedId);
        auto viewModel = NewViewModel(code);
        viewModel->OnAppearing();
        QCOMPARE(viewModel->References()->ReferenceItems()->size(), 3);
        QVERIFY(ViewModelEntries("error").isEmpty());
        const auto selected = viewModel->References()->SelectedReference();
        QCOMPARE(selected ? *selected->Id : -1, selectedId);
    }

    void appearingWorksOnce()
    {
        auto viewModel = NewViewModel();
        viewModel->OnAppearing();
        // The first appearance shows the placeholder image.
        QCOMPARE(viewModel->PhotoSource().Url(), QUrl(QStringLiteral("qrc:/ph")));
        Take(*viewModel, Stream(PhotoBytes(100), 100));
        const Mvvm::ImageSource photo = viewModel->PhotoSource();

        // A second OnAppearing must not reset the shown picture to the placeholder.
        viewModel->OnAppearing();

        QVERIFY(viewModel->PhotoSource() == photo);
    }

    // The doctor sends and leaves at once: the page stays until the send has ended, which is
    // told once, naming the patient. Only a photo the server took lets the page go, and its
    // file on the device with it; any other end keeps the photo to send again, holds the
    // doctor's input for a moment, and after an ended sign-in shows the login page over it.
    // What Back then asks, and what the page says when it drops the photo, tell whether the
    // server may have it.
    void leavingDuringTheSendWaitsForIt_data()
    {
        QTest::addColumn<ServerStep>("reply");
        QTest::addColumn<int>("toastKind");
        QTest::addColumn<QString>("toastKey");
        QTest::addColumn<QString>("backAsksKey");
        QTest::addColumn<QString>("droppedKey");
        QTest::newRow("server takes it slowly")
            << ServerStep([](AppFixture &app) { app.server.Switches().Set("/api/patients/", {.delay = 800ms}); })
            << SuccessToast << "FileSent" << QString() << QString();
        QTest::newRow("server answers 500 slowly")
            << ServerStep([](AppFixture &app) { app.server.Switches().Set("/api/patients/", {.delay = 800ms, .status = 500}); })
            << ErrorToast << "SendFail" << "BackDiscards" << "SendDropped";
        QTest::newRow("reply stalls after the whole body")
            << ServerStep([](AppFixture &app) {
                   TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(1000ms);
                   app.StallRoute("/api/patients/");
               })
            << WarningToast << "SendUnconfirmed" << "BackDiscardsUnconfirmed" << "UnconfirmedDropped";
        QTest::newRow("answer lost after the server stored it")
            << ServerStep([](AppFixture &app) {
                   // The connection is dropped after the route has run, so the server keeps the
                   // photo but the client gets no answer.
                   app.server.Switches().Set("/api/patients/", {.dropConnection = true, .afterRoute = true});
               })
            << WarningToast << "SendUnconfirmed" << "BackDiscardsUnconfirmed" << "UnconfirmedDropped";
        // Accepted, but the reply names nothing stored: not "sent", and the photo stays.
        QTest::newRow("stored, the answer an empty list")
            << ServerStep([](AppFixture &app) {
                   // A raw 201 reply whose body is an empty JSON list.
                   app.server.Switches().Set("/api/patients/", {.rawReply = "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n[]",
                                                                .afterRoute = true});
               })
            << WarningToast << "SendUnconfirmed" << "BackDiscardsUnconfirmed" << "UnconfirmedDropped";
        QTest::newRow("sign-in ended") << ServerStep([](AppFixture &app) { app.EndSignIns(); }) << ErrorToast
                                       << "SignInExpired" << "BackDiscards" << "SendDropped";
    }

    void leavingDuringTheSendWaitsForIt()
    {
        QFETCH(ServerStep, reply);
        QFETCH(int, toastKind);
        QFETCH(QString, toastKey);
        QFETCH(QString, backAsksKey);
        QFETCH(QString, droppedKey);
        RequireNetwork();
        auto viewModel = NewViewModel();
        auto patient = Patient();
        patient->FamilyName = QStringLiteral("Müller");
        patient->GivenName = QStringLiteral("Anna");
        viewModel->SetRecord(patient);
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        viewModel->SetNavigation(navigation);
        viewModel->OnAppearing();
        QTRY_VERIFY(viewModel->References()->SelectedReference());
        const QByteArray bytes = PhotoBytes(70'000);
        const QString path = IOS::TemporaryDirectory() + QStringLiteral("tst_photo.jpg");
        Take(*viewModel, StoredStream(bytes, path));
        reply(m_app);

        viewModel->SendCommand()->Execute({});
        // Back during the send keeps the page until the send has ended.
        QVERIFY(viewModel->OnBackButtonPressed());

        // The toast names the patient in the same form the page shows, "MÜLLER Anna".
        const QString toastText = QStringLiteral("MÜLLER Anna: ") + TranslateExtension::Translate(toastKey);
        QTRY_COMPARE(m_app.toasts.toasts.size(), 1);
        QCOMPARE(m_app.toasts.toasts.first().kind, toastKind);
        QCOMPARE(m_app.toasts.toasts.first().message, toastText);
        // Only an unsuccessful end holds the doctor's input.
        QCOMPARE(navigation->inputHolds, toastKind == SuccessToast ? 0 : 1);
        const QStringList loginOver{QStringLiteral("QoAppMobile::iOS::LoginViewModel")};
        // Only an ended sign-in pushes the login page over the photo page.
        QCOMPARE(navigation->pushed, toastKey == "SignInExpired" ? loginOver : QStringList());
        if (toastKind == SuccessToast) {
            // The page removal asked by Back happens only after the server took the photo,
            // together with removing its file.
            QTRY_COMPARE(navigation->removals, 1);
            QVERIFY(!QFile::exists(path));
        } else {
            QTRY_VERIFY(!viewModel->IsWorking());
            QCOMPARE(navigation->removals, 0);
            QVERIFY(viewModel->SendCommand()->CanExecute({}));
            QVERIFY(QFile::exists(path));
            // The Back asked during the send is no answer to how it ended: the next one asks.
            QVERIFY(viewModel->OnBackButtonPressed());
            QCOMPARE(m_app.toasts.toasts.last().kind, WarningToast);
            QCOMPARE(m_app.toasts.toasts.last().message,
                     QStringLiteral("MÜLLER Anna: ") + TranslateExtension::Translate(backAsksKey));
            // The second Back after the warning leaves.
            QVERIFY(!viewModel->OnBackButtonPressed());
        }
        // Releases any held or stalled reply so the server settles before the next test.
        m_app.server.Switches().Clear();

        // The page drops a photo it kept when it goes, and says so.
        const qsizetype told = m_app.toasts.toasts.size();
        viewModel.reset();
        // Destroying the view model removes the file, whether it was sent or kept.
        QVERIFY(!QFile::exists(path));
        if (toastKind == SuccessToast) {
            QCOMPARE(m_app.toasts.toasts.size(), told);
        } else {
            QCOMPARE(m_app.toasts.toasts.size(), told + 1);
            QCOMPARE(m_app.toasts.toasts.last().message,
                     QStringLiteral("MÜLLER Anna: ") + TranslateExtension::Translate(droppedKey));
        }
    }
};

// QTEST_MAIN provides main, creating the application object and running every private slot as a
// test.
QTEST_MAIN(TestPhotoCaptureViewModel)
#include "tst_photocaptureviewmodel.moc"
