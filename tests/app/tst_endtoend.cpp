// SPDX-License-Identifier: MIT
// The round a doctor makes through the whole app, in one offscreen window against the
// in-process hospital server, driven by clicks and keys only. Each leg is a test function so a
// failure names the leg; the legs run in order and each starts where the last one stopped.
// Audio needs no sound card: recordings capture a known pattern from a file and everything
// played goes to a file, both through ALSA's file device. The camera is an image file. Each
// page is saved as a PNG in the build folder on the way.
#include "app/apptext.h"
#include "core/applicationcontext.h"
#include "platform/camera/framesource.h"
#include "platform/mvvm/viewfactory.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"
#include "tests/uitools-ios/barcodeframes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QtEndian>

namespace {
constexpr auto UnknownIdentifier = "X-404";

Hospital::ServerConfig WithUploadFolder(const QString &folder)
{
    Hospital::ServerConfig config;
    config.dataFolder = folder.toStdString();
    return config;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Seconds of sound in a WAV file with the plain 44-byte header.
double WavSeconds(const QByteArray &wav)
{
    if (wav.size() < 44 || !wav.startsWith("RIFF"))
        return -1;
    const quint32 byteRate = qFromLittleEndian<quint32>(wav.constData() + 28);
    const quint32 dataSize = qFromLittleEndian<quint32>(wav.constData() + 40);
    return byteRate ? double(dataSize) / byteRate : -1;
}
} // namespace

class TestEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;
    AppWindowFixture m_app{WithUploadFolder(m_files.filePath(QStringLiteral("server")))};
    QString m_played;
    // Error entries in the server's log that the round provoked on purpose.
    size_t m_provokedErrors = 0;

    QQuickWindow *Window() const { return m_app.Window(); }
    Mvvm::NavigationPage *Stack() const { return m_app.Stack(); }
    QQuickItem *TopPage() const { return m_app.TopPage(); }
    qsizetype Depth() const { return Stack()->Pages().size(); }

    /// The item named `name` anywhere in the top page's visual tree.
    QQuickItem *Find(const char *name) const { return PageControl(TopPage(), name); }
    void Click(QQuickItem *item) const
    {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        DismissToastsOver(item);
        m_app.Click(item);
    }
    /// Toasts lie over the lower part of a page for their few seconds: a doctor who wants the
    /// control under one taps the toast away first.
    void DismissToastsOver(QQuickItem *item) const
    {
        const QRectF place = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        for (QQuickItem *toast : FindAll(Window()->contentItem(), QStringLiteral("toast"))) {
            if (!toast->mapRectToScene(QRectF(0, 0, toast->width(), toast->height())).intersects(place))
                continue;
            const QPointer<QQuickItem> tapped = toast;
            m_app.Click(toast);
            QTRY_VERIFY(tapped.isNull() || !tapped->isVisible());
        }
    }
    void Type(const char *text) const { m_app.Type(text); }
    void Screenshot(const QString &name) const
    {
        // Earlier toasts leave before the frame is grabbed.
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().isEmpty(), 8000);
        SaveFrame(name);
    }
    void SaveFrame(const QString &name) const
    {
        // Let transitions settle and the page's bindings fill it.
        QTRY_VERIFY(!m_app.StackBusy());
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        QVERIFY(Window()->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name)));
    }
    /// True when the keyboard focus is on the item named `name` or inside it.
    bool HasFocus(const char *name) const
    {
        const QQuickItem *item = Find(name);
        for (const QQuickItem *focused = Window()->activeFocusItem(); item && focused; focused = focused->parentItem()) {
            if (focused == item)
                return true;
        }
        return false;
    }
    bool Has(const char *name) const { return FindItem(TopPage(), QString::fromLatin1(name)); }
    bool Enabled(const char *name) const
    {
        QQuickItem *item = Find(name);
        return item && item->isEnabled();
    }
    QVariant Property(const char *name, const char *property) const
    {
        QQuickItem *item = Find(name);
        return item ? item->property(property) : QVariant();
    }
    QString Text(const char *name) const
    {
        QQuickItem *item = Find(name);
        return item ? item->property("text").toString() : QString();
    }
    /// Waits until the stack holds `depth` pages, none of them moving, and nothing navigates.
    void SettleAt(qsizetype depth) const
    {
        QTRY_COMPARE_WITH_TIMEOUT(Depth(), depth, 10000);
        QTRY_VERIFY(!m_app.StackBusy());
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().IsNavigating());
    }
    void Back(qsizetype depthAfter) const
    {
        QTest::keyClick(Window(), Qt::Key_Escape);
        SettleAt(depthAfter);
    }
    void ClickTile(const char *tile, qsizetype depthAfter) const
    {
        QCOMPARE(Depth(), 2);
        Click(Find(tile));
        SettleAt(depthAfter);
    }
    void SignIn(const char *user) const
    {
        QCOMPARE(Depth(), 1);
        QQuickItem *userName = Find("userName");
        QTRY_VERIFY(userName && userName->isVisible());
        Click(userName);
        // Over whatever name the page kept.
        QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
        Type(user);
        QTest::keyClick(Window(), Qt::Key_Tab);
        Type("demo1234");
        QTest::keyClick(Window(), Qt::Key_Return);
        SettleAt(2);
        QTRY_VERIFY(!Text("greeting").trimmed().isEmpty());
    }
    /// Opens the list row `row` and checks the patient file shows the name the row showed.
    void OpenPatientRow(const char *row) const
    {
        QQuickItem *item = Find(row);
        QVERIFY(item);
        const QString shown = AllTexts(item).join(QLatin1Char('\n'));
        const qsizetype depth = Depth();
        Click(item);
        SettleAt(depth + 1);
        QTRY_VERIFY(!Text("patientName").isEmpty());
        QVERIFY2(shown.contains(Text("patientName")), qPrintable(shown + QStringLiteral(" / ") + Text("patientName")));
    }
    /// The texts shown anywhere in `item`, top to bottom.
    static QStringList AllTexts(QQuickItem *item)
    {
        QStringList texts;
        if (const QVariant text = item->property("text"); text.isValid())
            texts.append(text.toString());
        for (QQuickItem *child : item->childItems())
            texts += AllTexts(child);
        return texts;
    }
    /// From home, opens the list behind `tile`, saves it as `screenshot` and opens its first
    /// row; `shown` is the text of the row's item `field`.
    void OpenFirstRow(const char *tile, const char *screenshot, const char *field, QString &shown) const
    {
        ClickTile(tile, 3);
        QTRY_VERIFY(!FindAll(TopPage(), QStringLiteral("row")).isEmpty());
        Screenshot(QString::fromLatin1(screenshot));
        QQuickItem *row = FindAll(TopPage(), QStringLiteral("row")).first();
        QQuickItem *item = FindItem(row, QString::fromLatin1(field));
        QVERIFY(item);
        shown = item->property("text").toString();
        QVERIFY(!shown.isEmpty());
        Click(row);
        SettleAt(4);
    }
    QStringList ToastMessages() const
    {
        return Texts(FindAll(Window()->contentItem(), QStringLiteral("toastMessage")));
    }
    std::vector<Hospital::LogEntry> ErrorEntries()
    {
        std::vector<Hospital::LogEntry> errors;
        for (const auto &entry : m_app.server.Journal().LogEntries()) {
            if (entry.level == "error")
                errors.push_back(entry);
        }
        return errors;
    }
    /// The server's stored uploads whose bytes are `bytes`.
    QStringList StoredCopiesOf(const QByteArray &bytes) const
    {
        QStringList copies;
        QDirIterator files(QString::fromStdString(m_app.server.Config().dataFolder), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (FileBytes(path) == bytes)
                copies.append(path);
        }
        return copies;
    }
    QString StoredCopyOf(const QByteArray &bytes) const { return StoredCopiesOf(bytes).value(0); }
    /// Taps `name` twice in quick succession, as a doctor in a hurry does.
    void DoubleTap(const char *name) const
    {
        QQuickItem *item = Find(name);
        QVERIFY(item && item->isVisible());
        m_app.Click(item);
        m_app.Click(item);
    }
    /// The patient the page files its work under, as the page shows it.
    void ShowsThePatient(const QString &code) const
    {
        QTRY_VERIFY(!Text("patientName").trimmed().isEmpty());
        QCOMPARE(Text("patientCode"), code);
    }
    /// The paths of the POST requests the server received and their statuses, for failure messages.
    QString Posts()
    {
        QStringList posts;
        for (const auto &request : m_app.server.Journal().Requests()) {
            if (request.method == "POST")
                posts.append(QStringLiteral("%1 %2").arg(QString::fromStdString(request.path)).arg(request.status));
        }
        return posts.join(QLatin1Char('\n'));
    }
    bool ServerAnswered(const std::string &pathStart)
    {
        for (const auto &request : m_app.server.Journal().Requests()) {
            if (request.method == "POST" && request.path.starts_with(pathStart) && request.status / 100 == 2)
                return true;
        }
        return false;
    }
    /// From home, finds the patient by the typed `identifier` and opens the patient file.
    void FindPatient(const char *identifier) const
    {
        ClickTile("search", 3);
        Click(Find("patientIdentifier"));
        Type(identifier);
        Click(Find("searchButton"));
        SettleAt(4);
    }
    /// From home, opens the dictation page of the patient with `identifier`, ready to record.
    void OpenDictationFor(const char *identifier) const
    {
        FindPatient(identifier);
        Click(Find("dictationButton"));
        SettleAt(5);
        QTRY_VERIFY(Enabled("recordButton"));
        ShowsThePatient(QString::fromLatin1(identifier));
    }
    /// The server restarts and forgets every sign-in, then the doctor taps Send: the login page
    /// comes over the page, with the toast that the sign-in for `patient`'s send has ended.
    void SendAfterTheServerForgotEverySignIn(const QString &patient)
    {
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        m_app.server.Stop();
        QVERIFY(m_app.server.Start());
        m_app.server.Tokens().EndAll();
        Click(Find("sendButton"));
        SettleAt(6);
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(patient + QStringLiteral(": ") + QoAppMobile::iOS::AppText("SignInExpired")), 10000);
    }
    /// A dictation sent into a sign-in the server forgot: the patient's name, the recording,
    /// and how many copies of those bytes the server held before the send (an earlier recording
    /// of the same length from the same capture is byte for byte the same).
    struct RefusedDictation
    {
        QString patient;
        QByteArray recording;
        qsizetype storedBefore = 0;
    };
    /// Opens the dictation of the patient with `identifier`, records and sends it into a sign-in
    /// the server forgot: the login page lies over it.
    RefusedDictation DictationSentAfterTheServerForgotEverySignIn(const char *identifier)
    {
        OpenDictationFor(identifier);
        const QString patient = Text("patientName");
        Record(600);
        const QByteArray recording = Recording(Recordings().last());
        const qsizetype storedBefore = StoredCopiesOf(recording).size();
        SendAfterTheServerForgotEverySignIn(patient);
        return {patient, recording, storedBefore};
    }
    /// Records for about `ms` milliseconds through the dictation page's record button.
    void Record(int ms) const
    {
        const QString idle = Text("recordButton");
        Click(Find("recordButton"));
        QTRY_VERIFY(Text("recordButton") != idle);
        QTest::qWait(ms);
        Click(Find("recordButton"));
        QTRY_COMPARE(Text("recordButton"), idle);
    }
    QStringList Recordings() const
    {
        return QDir(m_files.filePath(QStringLiteral("runtime/TornelAppsDoctor")))
            .entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    }
    QByteArray Recording(const QString &name) const
    {
        return FileBytes(m_files.filePath(QStringLiteral("runtime/TornelAppsDoctor/") + name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(QDir().mkpath(m_files.filePath(QStringLiteral("server"))));
        QVERIFY(QDir().mkpath(m_files.filePath(QStringLiteral("runtime"))));
        qputenv("XDG_RUNTIME_DIR", m_files.filePath(QStringLiteral("runtime")).toLocal8Bit());

        // Ten seconds of never-silent stereo frames to capture, an ALSA device that reads them,
        // and a file that keeps what is played.
        QByteArray samples;
        for (int i = 1; i <= 10 * 44100; ++i) {
            const qint16 frame[2] = {qToLittleEndian(qint16(i % 30000 + 1)), qToLittleEndian(qint16(-(i % 30000) - 1))};
            samples.append(reinterpret_cast<const char *>(frame), sizeof(frame));
        }
        QFile fed(m_files.filePath(QStringLiteral("fed.raw")));
        QVERIFY(fed.open(QIODevice::WriteOnly) && fed.write(samples) == samples.size());
        fed.close();
        QFile asoundrc(m_files.filePath(QStringLiteral("asoundrc")));
        QVERIFY(asoundrc.open(QIODevice::WriteOnly));
        asoundrc.write(QStringLiteral("pcm.tst_feed { type file slave.pcm null file \"/dev/null\" infile \"%1\" format raw }\n")
                           .arg(fed.fileName())
                           .toLocal8Bit());
        asoundrc.close();
        qputenv("ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf:" + asoundrc.fileName().toLocal8Bit());
        qputenv("TORNEL_CAPTURE_DEVICE", "tst_feed");
        m_played = m_files.filePath(QStringLiteral("played.raw"));
        qputenv("TORNEL_PLAYBACK_DEVICE", QStringLiteral("file:'%1',raw").arg(m_played).toLocal8Bit());

        QVERIFY(m_app.Launch());
        QCOMPARE(Depth(), 1);
    }

    void signInByKeyboardOpensHome()
    {
        Screenshot(QStringLiteral("login"));
        SignIn("doctor");
        Screenshot(QStringLiteral("home"));
        // Home takes the focus on its first tile; Tab moves it on, and it shows.
        QTRY_VERIFY(HasFocus("patients"));
        QTest::keyClick(Window(), Qt::Key_Tab);
        QVERIFY(HasFocus("search"));
        Screenshot(QStringLiteral("focus"));
    }

    void backThenLogOut()
    {
        Back(1);
        QQuickItem *logout = Find("logoutButton");
        QTRY_VERIFY(logout && logout->isVisible());
        Click(logout);
        QTRY_VERIFY(Property("userName", "visible").toBool());
        QCOMPARE(Text("userName"), QString());
        QVERIFY(!Property("logoutButton", "visible").toBool());
    }

    void settingsTestTheAddress()
    {
        Click(Find("settingsButton"));
        SettleAt(2);
        QTRY_COMPARE(Text("serverAddress"), QString::fromStdString(m_app.server.BaseUrl()));

        Click(Find("testButton"));
        for (const char *row : {"status1", "status2", "status3", "status4"})
            QTRY_VERIFY_WITH_TIMEOUT(!Text(row).isEmpty(), 10000);
        Screenshot(QStringLiteral("settings"));
        Back(1);
    }

    void patientsTileOpensTheDoctorsListAndAFile()
    {
        SignIn("doctor");
        ClickTile("patients", 3);
        QTRY_VERIFY(Has("patientRow1"));
        Screenshot(QStringLiteral("patients"));
        OpenPatientRow("patientRow1");
        Screenshot(QStringLiteral("patientfile"));
        Back(3);
        QVERIFY(Has("patientRow1"));
        Back(2);
    }

    void scannedBarcodeOpensThePatientFile()
    {
        const QString frame = m_files.filePath(QStringLiteral("barcode.png"));
        QVERIFY(BarcodeFrames::FrameWithBarcode(640, 480, ZXing::BarcodeFormat::Code128, QStringLiteral("P-0004"), 400, 120)
                    .save(frame));
        qputenv(Camera::FrameSource::SourceVariable, frame.toLocal8Bit());
        QFile::remove(m_played);

        ClickTile("search", 3);
        Screenshot(QStringLiteral("search"));
        Click(Find("scanButton"));
        SettleAt(4);
        QTRY_VERIFY(Text("patientCode").startsWith(QStringLiteral("P-0004 ")));
        // The confirmation sound went to the sound device.
        QTRY_VERIFY(QFileInfo(m_played).size() > 0);
    }

    void dictationRecordedPlayedAndSent()
    {
        Click(Find("dictationButton"));
        SettleAt(5);
        QTRY_VERIFY(Enabled("recordButton"));
        QTRY_COMPARE(Property("referencePicker", "selectedIndex").toInt(), 0);
        const QStringList before = Recordings();

        Record(2100);
        QVERIFY(Text("elapsedText").startsWith(QStringLiteral("00:00:02")));
        ShowsThePatient(QStringLiteral("P-0004"));
        Screenshot(QStringLiteral("dictation"));
        const QStringList after = Recordings();
        QCOMPARE(after.size(), before.size() + 1);
        const QByteArray wav = Recording(after.last());
        const double seconds = WavSeconds(wav);
        QVERIFY2(seconds >= 1.8 && seconds <= 3.0, qPrintable(QString::number(seconds)));

        // The whole recording reaches the sound device.
        QFile::remove(m_played);
        Click(Find("playButton"));
        QVERIFY(!Enabled("playButton"));
        QTRY_COMPARE(Text("elapsedText").section(QLatin1Char('/'), 1), QStringLiteral("0:00:02"));
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(m_played).size(), qint64(wav.size() - 44), 10000);

        // The second reference item, picked in the picker's list.
        Click(Find("comboBox"));
        auto *popup = Property("comboBox", "popup").value<QObject *>();
        QVERIFY(popup);
        QTRY_VERIFY(popup->property("opened").toBool());
        Screenshot(QStringLiteral("picker"));
        QTest::keyClick(Window(), Qt::Key_Down);
        QTest::keyClick(Window(), Qt::Key_Return);
        QTRY_COMPARE(Property("referencePicker", "selectedIndex").toInt(), 1);

        DoubleTap("sendButton");
        QTRY_VERIFY_WITH_TIMEOUT(!Enabled("sendButton") && Enabled("recordButton"), 10000);
        QTRY_VERIFY2(ServerAnswered("/api/patients/1004/dictation/"), qPrintable(Posts()));
        QTest::qWait(500);
        const QStringList stored = StoredCopiesOf(wav);
        QVERIFY2(stored.size() == 1, qPrintable(Posts()));
        QCOMPARE(WavSeconds(FileBytes(stored.first())), seconds);
        Back(4);
    }

    // The doctor sends and leaves at once: the page waits for the send, then goes, and the
    // toast names the patient. Then the server restarts with its sign-ins ended before the next
    // send: the login page comes over the dictation, and once signed in the same recording goes
    // out from the same page.
    void dictationSentWhileLeavingAndAfterSigningInAgain()
    {
        const size_t errorsBefore = ErrorEntries().size();
        Click(Find("dictationButton"));
        SettleAt(5);
        QTRY_VERIFY(Enabled("recordButton"));
        ShowsThePatient(QStringLiteral("P-0004"));
        const QString patient = Text("patientName");
        const QString sent = patient + QStringLiteral(": ") + QoAppMobile::iOS::AppText("FileSent");
        Record(600);
        const QByteArray first = Recording(Recordings().last());
        m_app.server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(800)});
        // An earlier send's toast has gone, so the one that comes is this send's.
        QTRY_VERIFY_WITH_TIMEOUT(!ToastMessages().contains(sent), 10000);
        Click(Find("sendButton"));
        QTest::qWait(300); // the doctor walks on 0.3 s later
        QTest::keyClick(Window(), Qt::Key_Escape);
        QCOMPARE(Depth(), 5);
        SettleAt(4);
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(sent), 10000);
        QVERIFY2(StoredCopiesOf(first).size() == 1, qPrintable(Posts()));
        QVERIFY(Recordings().isEmpty());
        m_app.server.Switches().Clear();

        Click(Find("dictationButton"));
        SettleAt(5);
        QTRY_VERIFY(Enabled("recordButton"));
        Record(600);
        const QByteArray second = Recording(Recordings().last());
        SendAfterTheServerForgotEverySignIn(patient);
        if (QTest::currentTestFailed())
            return;
        SaveFrame(QStringLiteral("dictation-signin-again"));

        // The page is for the doctor whose sign-in ended: the name stands there already.
        QTRY_COMPARE(Text("userName"), QStringLiteral("doctor"));
        QQuickItem *password = Find("password");
        QTRY_VERIFY(password && password->isVisible());
        Click(password);
        QTRY_VERIFY(HasFocus("password"));
        Type("demo1234");
        QTest::keyClick(Window(), Qt::Key_Return);
        SettleAt(5);
        QCOMPARE(Text("patientCode"), QStringLiteral("P-0004"));
        QTRY_VERIFY(Enabled("sendButton"));
        // The first send's toast has gone, so the one that comes is this send's.
        QTRY_VERIFY_WITH_TIMEOUT(!ToastMessages().contains(sent), 10000);
        Click(Find("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(sent), 10000);
        QTRY_VERIFY2(StoredCopiesOf(second).size() == 1, qPrintable(Posts()));
        // The refused upload's entry.
        m_provokedErrors += ErrorEntries().size() - errorsBefore;
        Back(4);
    }

    // The server stores a dictation and its answer is lost on the way back (a proxy closes the
    // connection): the toast says the send was not confirmed, the recording stays, and the
    // server holds exactly one copy.
    void dictationAnswerLostAfterTheServerStoredIt()
    {
        const size_t errorsBefore = ErrorEntries().size();
        Click(Find("dictationButton"));
        SettleAt(5);
        QTRY_VERIFY(Enabled("recordButton"));
        ShowsThePatient(QStringLiteral("P-0004"));
        const QString unconfirmed = Text("patientName") + QStringLiteral(": ") + QoAppMobile::iOS::AppText("SendUnconfirmed");
        const QString asks = Text("patientName") + QStringLiteral(": ") + QoAppMobile::iOS::AppText("BackDiscardsUnconfirmed");
        Record(600);
        const QByteArray wav = Recording(Recordings().last());
        m_app.server.Switches().Set("/api/patients/", {.dropConnection = true, .afterRoute = true});
        Click(Find("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(unconfirmed), 10000);
        m_app.server.Switches().Clear();
        SaveFrame(QStringLiteral("dictation-unconfirmed"));
        QVERIFY2(StoredCopiesOf(wav).size() == 1, qPrintable(Posts()));
        QTRY_VERIFY(Enabled("sendButton"));
        QCOMPARE(Recording(Recordings().last()), wav);
        // The lost answer's entry is posted before its toast shows and may arrive after it.
        QTRY_COMPARE(ErrorEntries().size(), errorsBefore + 1);
        ++m_provokedErrors;
        // A recording the server did not confirm goes only with the doctor's second Back.
        QTRY_VERIFY(!m_app.StackBusy());
        QTest::keyClick(Window(), Qt::Key_Escape);
        QTRY_VERIFY(ToastMessages().contains(asks));
        QCOMPARE(Depth(), 5);
        QTRY_VERIFY(!m_app.StackBusy());
        Back(4);
    }

    void photoTakenAndSent()
    {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(QColor(QStringLiteral("#8d6e63")));
        const QString source = m_files.filePath(QStringLiteral("wound.png"));
        QVERIFY(picture.save(source));
        qputenv(Camera::FrameSource::SourceVariable, source.toLocal8Bit());

        Click(Find("photoButton"));
        SettleAt(5);
        auto *viewModel = qobject_cast<QoAppMobile::iOS::PhotoCaptureViewModel *>(Mvvm::ViewFactory::BindingContext(TopPage()));
        QVERIFY(viewModel);
        Click(Find("takePhotoButton"));
        QTRY_VERIFY_WITH_TIMEOUT(Enabled("sendButton"), 10000);
        QCOMPARE(Property("photo", "source").toUrl().scheme(), QStringLiteral("image"));
        QTRY_COMPARE(Property("photo", "status").toInt(), 1); // Image.Ready
        ShowsThePatient(QStringLiteral("P-0004"));
        Screenshot(QStringLiteral("photo"));
        QVERIFY(viewModel->CurrentPhoto());
        const QByteArray bytes = viewModel->CurrentPhoto()->Bytes;
        QVERIFY(!bytes.isEmpty());

        DoubleTap("sendButton");
        QTRY_VERIFY_WITH_TIMEOUT(!Enabled("sendButton") && !viewModel->IsWorking(), 10000);
        QTRY_VERIFY2(ServerAnswered("/api/patients/1004/files/"), qPrintable(Posts()));
        QTest::qWait(500);
        QVERIFY2(StoredCopiesOf(bytes).size() == 1, qPrintable(Posts()));
        Back(4);
        Back(3);
        Back(2);
    }

    void todaysEntryOpensItsPatientFile()
    {
        QString code;
        OpenFirstRow("today", "daterange", "patientCode", code);
        QTRY_VERIFY2(Text("patientCode").startsWith(code + QLatin1Char(' ')), qPrintable(Text("patientCode")));
        Back(3);
        Back(2);
    }

    void workItemDictationSentAsItsAnswer()
    {
        QString text;
        OpenFirstRow("workitems", "workitems", "workItemText", text);
        QTRY_VERIFY(Text("workItemText").contains(text));
        QTRY_VERIFY(Enabled("recordButton"));

        Record(1000);
        const QByteArray wav = Recording(Recordings().last());
        Click(Find("sendButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!Enabled("sendButton"), 10000);
        QTRY_VERIFY2(ServerAnswered("/api/patients/workitem/"), qPrintable(Posts()));
        QVERIFY2(!StoredCopyOf(wav).isEmpty(), "The answer is not at the server");
        Back(3);
        Back(2);
    }

    void unknownIdentifierShowsNotFound()
    {
        const size_t errorsBefore = ErrorEntries().size();
        ClickTile("search", 3);
        Click(Find("patientIdentifier"));
        Type(UnknownIdentifier);
        Click(Find("searchButton"));
        const QString expected = QoAppMobile::iOS::AppText("PatientIdentNotFound").arg(QLatin1String(UnknownIdentifier));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(expected), 10000);
        SaveFrame(QStringLiteral("toast"));
        SettleAt(3);
        // The failure's error entry is posted before its toast shows and may arrive after it.
        QTRY_COMPARE(ErrorEntries().size(), errorsBefore + 1);
        ++m_provokedErrors;
        Back(2);
    }

    // The server stops while the doctor searches: the search says the server could not be
    // reached, not that there is no such patient. It comes back without the sign-ins it knew:
    // the next search takes the doctor to the login page, and the round goes on after signing
    // in again.
    void serverStopsMidRoundAndComesBack()
    {
        const size_t errorsBefore = ErrorEntries().size();
        const QString notFound = QoAppMobile::iOS::AppText("PatientIdentNotFound").arg(QLatin1String("P-0002"));
        ClickTile("search", 3);
        Click(Find("patientIdentifier"));
        Type("P-0002");
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        m_app.server.Stop();
        Click(Find("searchButton"));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(QoAppMobile::iOS::AppText("ServerUnreachable")), 10000);
        SettleAt(3);
        QVERIFY(!ToastMessages().contains(notFound));

        QVERIFY(m_app.server.Start());
        m_app.server.Tokens().EndAll();
        Click(Find("searchButton"));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(QoAppMobile::iOS::AppText("SignInExpired")), 10000);
        SettleAt(1);
        QVERIFY(!ToastMessages().contains(notFound));
        Screenshot(QStringLiteral("signinexpired"));

        // The sign-in ended: the password is gone, the name is still there.
        QTRY_VERIFY(Property("loginButton", "visible").toBool());
        QCOMPARE(Text("password"), QString());
        QVERIFY(!Text("userName").isEmpty());
        Click(Find("password"));
        Type("demo1234");
        Click(Find("loginButton"));
        SettleAt(2);
        QTRY_VERIFY(!Text("greeting").trimmed().isEmpty());
        FindPatient("P-0002");
        QTRY_VERIFY(Text("patientCode").startsWith(QLatin1String("P-0002")));
        m_provokedErrors += ErrorEntries().size() - errorsBefore;
        Back(3);
        Back(2);
    }

    // The sign-in ends while a dictation waits to be sent, and someone else signs in on the
    // login page that comes over it: they start at home and never see the dictation, whose
    // recording is reported as not sent, and the server stores none of it.
    void anotherUserSigningInOverADictationDoesNotSeeIt()
    {
        const size_t errorsBefore = ErrorEntries().size();
        const auto [patient, recording, storedBefore] = DictationSentAfterTheServerForgotEverySignIn("P-0004");
        if (QTest::currentTestFailed())
            return;

        // The page names the doctor whose sign-in ended; the ward's user types over it.
        QTRY_COMPARE(Text("userName"), QStringLiteral("doctor"));
        Click(Find("userName"));
        QTRY_VERIFY(HasFocus("userName"));
        QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
        Type("ward");
        QTest::keyClick(Window(), Qt::Key_Tab);
        Type("demo1234");
        QCOMPARE(Text("userName"), QStringLiteral("ward"));
        QTest::keyClick(Window(), Qt::Key_Return);
        SettleAt(2);
        QTRY_VERIFY(Text("greeting").contains(QStringLiteral("Henrik")));
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(patient + QStringLiteral(": ") + QoAppMobile::iOS::AppText("SendDropped")), 10000);
        SaveFrame(QStringLiteral("signin-another-user"));
        QTRY_VERIFY(Recordings().isEmpty());
        QVERIFY2(StoredCopiesOf(recording).size() == storedBefore, qPrintable(Posts()));
        // Back from home is the root sign-in page, signed in as the ward's user.
        Back(1);
        QTRY_VERIFY(Property("logoutButton", "visible").toBool());
        QCOMPARE(Text("password"), QString());
        Click(Find("loginButton"));
        SettleAt(2);
        // The refused upload's entry.
        m_provokedErrors += ErrorEntries().size() - errorsBefore;
    }

    // Back on the login page over the dictation never shows the patient's page to someone not
    // signed in: the first Back asks, the second goes to the root page and the recording goes.
    void backOverADictationWhoseSignInEndedAsksThenDiscards()
    {
        const size_t errorsBefore = ErrorEntries().size();
        const auto [patient, recording, storedBefore] = DictationSentAfterTheServerForgotEverySignIn("P-0004");
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY(!m_app.StackBusy());
        QTest::keyClick(Window(), Qt::Key_Escape);
        QTRY_VERIFY(ToastMessages().contains(QoAppMobile::iOS::AppText("BackDiscards")));
        QCOMPARE(Depth(), 6);
        QCOMPARE(Recording(Recordings().last()), recording);
        QTRY_VERIFY(!m_app.StackBusy());
        Back(1);
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().contains(patient + QStringLiteral(": ") + QoAppMobile::iOS::AppText("SendDropped")), 10000);
        QTRY_VERIFY(Recordings().isEmpty());
        QVERIFY2(StoredCopiesOf(recording).size() == storedBefore, qPrintable(Posts()));
        QTRY_VERIFY(Property("userName", "visible").toBool());
        SignIn("ward");
        // The refused upload's entry.
        m_provokedErrors += ErrorEntries().size() - errorsBefore;
    }

    void logOutThenTheWardWalksGroups()
    {
        Back(1);
        Click(Find("logoutButton"));
        QTRY_VERIFY(Property("userName", "visible").toBool());
        SignIn("ward");
        ClickTile("patients", 3);
        QTRY_VERIFY(Has("groupRow0"));
        Screenshot(QStringLiteral("groups"));
        Click(Find("groupRow0"));
        SettleAt(4);
        QTRY_VERIFY(Has("patientRow0"));
        Screenshot(QStringLiteral("grouppatients"));
        OpenPatientRow("patientRow0");
    }

    void roundEndsCleanly()
    {
        QVERIFY(!QoAppMobile::Core::ApplicationContext::Instance().IsNavigating());
        QStringList unexpected;
        const auto errors = ErrorEntries();
        for (size_t i = 0; i < errors.size(); ++i)
            unexpected.append(QString::fromStdString(errors[i].first + " | " + errors[i].second));
        QVERIFY2(errors.size() == m_provokedErrors, qPrintable(unexpected.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase() { m_app.Close(); }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
