// SPDX-License-Identifier: MIT
// The photo and dictation uploads against the hospital server, and the error-reply reader.
#include "tests/support/serverfixture.h"

#include "webapi/apierrorreader.h"
#include "webapi/patientdataservice.h"
#include "webapi/uploadprogress.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace TornelAppsDoctorWebApi;
using namespace std::chrono_literals;
using WebApis::ShareModels::PatientFile;
using WebApis::ShareModels::PatientSummary;
using WebApis::ShareModels::RecordList;

namespace {

/// How an upload ended, as its own result tells.
struct Sent
{
    // Starts at Failed until Ended fills it from the service's own result.
    SendOutcome outcome = SendOutcome::Failed;
    /// The result names a record the server stored.
    bool namesRecord = false;
};

/// Starts an upload and gives its task to the test.
using Upload = std::function<QCoro::Task<Sent>(PatientDataService &)>;

// A single-record upload names a record when the pointer is non-null.
bool NamesRecord(const std::shared_ptr<WorkItem> &record)
{
    return record != nullptr;
}

// A list reply names records only when it is present and non-empty. The lostAnswer row with a 201
// and an empty JSON list relies on this.
bool NamesRecord(const std::optional<RecordList<PatientFile>> &records)
{
    return records && !records->isEmpty();
}

// Awaits the service's task and reduces it to a Sent, so list-returning and record-returning
// uploads fit the one Upload type.
template <class Stored>
QCoro::Task<Sent> Ended(QCoro::Task<SendResult<Stored>> task)
{
    const SendResult<Stored> result = co_await std::move(task);
    co_return Sent{result.outcome, NamesRecord(result.stored)};
}

/// The type name of the failure that faulted `task`, or empty when it completed.
QString FaultOf(QCoro::Task<Sent> task)
{
    // Only Runtime::Exception is caught. Its TypeName is compared against names such as
    // "Runtime::ArgumentNullException".
    try {
        WaitFor(std::move(task));
    } catch (const Runtime::Exception &error) {
        return error.TypeName();
    }
    return QString();
}

// 20007 and 301 are the numbers in the patient dictation path
// /api/patients/1002/dictation/20007/301/3/False.
std::shared_ptr<PatientSummary> Patient(int patientId)
{
    auto patient = std::make_shared<PatientSummary>();
    patient->PatientId = patientId;
    patient->PrimaryNumber = 20007;
    patient->SecondaryNumber = 301;
    return patient;
}

// Reference 5 gives the photo path /api/patients/1002/files/5. The default content is non-empty
// because null and empty content are separate failure rows.
std::shared_ptr<PatientFile> Photo(const QString &name, QByteArray content = QByteArray("jpeg bytes"))
{
    auto photo = std::make_shared<PatientFile>();
    photo->FileName = name;
    photo->Content = std::move(content);
    photo->ReferenceItemId = 5;
    return photo;
}

// 502 and reference 3 give /api/patients/workitem/502/3/True when flag is set, and False when it
// is clear.
std::shared_ptr<WorkItem> Dictation(int number2, bool flag, QByteArray content = QByteArray("RIFF....WAVE"))
{
    auto item = std::make_shared<WorkItem>();
    item->FileName = QStringLiteral("dictation.wav");
    item->Content = std::move(content);
    item->Number2 = number2;
    item->ReferenceItemId = 3;
    item->Flag = flag;
    return item;
}

/// The three uploads of the screens, each sending `content` as its one file: a photo to the
/// patient's file (a list in reply), a dictation for the patient and the answer to a work
/// item (a record in reply).
enum class Target { PatientFile, PatientDictation, WorkItemAnswer };

// The lambdas capture by value, so content, progress and patientId outlive this call. The patient,
// photo or dictation is built only when the upload runs. WorkItemAnswer, and any value not matched
// by the switch, falls through to the last return.
Upload UploadOf(Target target, QByteArray content, UploadProgress progress = {}, int patientId = 1002)
{
    switch (target) {
    case Target::PatientFile:
        return [=](PatientDataService &s) {
            return Ended(s.UploadPatientFilesAsync(Patient(patientId), RecordList<PatientFile>{Photo("a.jpg", content)},
                                                   progress));
        };
    case Target::PatientDictation:
        return [=](PatientDataService &s) {
            return Ended(s.UploadWorkItemForRecordAsync(Patient(patientId), Dictation(502, false, content), progress));
        };
    case Target::WorkItemAnswer:
        break;
    }
    return [=](PatientDataService &s) { return Ended(s.UploadWorkItemAsync(Dictation(502, false, content), progress)); };
}

// The names become the first part of the row tags in lostAnswer and bodyBrokenOffOnTheWay.
const std::pair<Target, const char *> AllTargets[] = {{Target::PatientFile, "patient file"},
                                                      {Target::PatientDictation, "dictation"},
                                                      {Target::WorkItemAnswer, "work-item answer"}};

/// What the server writes in place of its own answer, once the route has answered.
Hospital::RouteSwitch AfterRoute(Hospital::RouteSwitch routeSwitch)
{
    // With afterRoute set, the route handles the upload first and the switch replaces only its
    // answer. That is why lostAnswer expects one stored part.
    routeSwitch.afterRoute = true;
    return routeSwitch;
}

/// How the relay below breaks an upload once part of its body has come in.
enum class BodyFault { Reset, Stall };

/// A loopback relay in front of the server that passes everything through but uploads: once
/// `after` bytes of one have come in, it resets the app's connection or stops reading from
/// it, so the body never goes out whole and the server never sees it.
class UploadBreakingRelay : public QObject
{
public:
    // Listens on loopback at a port the system picks; BaseUrl reads that port back. Every
    // connection the app opens is forwarded to the server at serverPort.
    UploadBreakingRelay(quint16 serverPort, BodyFault fault, qint64 after)
        : m_serverPort(serverPort)
        , m_fault(fault)
        , m_after(after)
    {
        m_listener.listen(QHostAddress::LocalHost);
        connect(&m_listener, &QTcpServer::newConnection, this, &UploadBreakingRelay::Accept);
    }

    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_listener.serverPort()); }
    int BrokenUploads() const { return m_broken; }

private:
    void Accept()
    {
        // Each app connection gets its own server connection, parented to the app socket so it is
        // deleted with it. waitForConnected blocks until that link is up.
        while (QTcpSocket *app = m_listener.nextPendingConnection()) {
            auto *server = new QTcpSocket(app);
            server->connectToHost(QHostAddress::LocalHost, m_serverPort);
            server->waitForConnected();
            // The bytes of an upload that came in on this connection; -1 before one.
            auto upload = std::make_shared<qint64>(-1);
            connect(app, &QTcpSocket::readyRead, this, [this, app, server, upload] {
                // Once the break has happened, reads stop, so for a stall the app's bytes stay
                // unread and its sending stops.
                if (*upload > m_after)
                    return;
                const QByteArray bytes = app->readAll();
                // An upload is recognised only by a read that starts with its request line. Before
                // that, every byte is forwarded. From then on, nothing of that request is written
                // to the server, not even its header.
                if (*upload < 0 && bytes.startsWith("POST /api/patients/"))
                    *upload = 0;
                if (*upload < 0) {
                    server->write(bytes);
                    return;
                }
                *upload += bytes.size();
                if (*upload <= m_after)
                    return;
                ++m_broken;
                if (m_fault == BodyFault::Reset)
                    app->abort();
                else
                    app->setReadBufferSize(1);
            });
            // Replies flow back unchanged, and a server disconnect closes the app side too.
            connect(server, &QTcpSocket::readyRead, app, [app, server] { app->write(server->readAll()); });
            connect(server, &QTcpSocket::disconnected, app, &QTcpSocket::disconnectFromHost);
        }
    }

    QTcpServer m_listener;
    quint16 m_serverPort;
    BodyFault m_fault;
    qint64 m_after;
    // Counts broken uploads; bodyBrokenOffOnTheWay expects exactly one.
    int m_broken = 0;
};

// Gives an empty array when the file cannot be opened, so a missing stored file fails the
// comparison against non-empty content.
QByteArray ReadFile(const std::filesystem::path &path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Upload)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(BodyFault)
Q_DECLARE_METATYPE(Hospital::RouteSwitch)
Q_DECLARE_METATYPE(TornelAppsDoctorWebApi::SendOutcome)
Q_DECLARE_METATYPE(std::shared_ptr<PatientSummary>)

class TestUploads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The server stores uploads under the temporary folder: keep them in one we remove.
        QVERIFY(m_temp.isValid());
        // Set in initTestCase, before init creates the first fixture. m_temp is removed along with
        // the test object.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        m_log = m_fixture->RecordRemoteLog();
    }
    void cleanup()
    {
        m_fixture.reset();
        // bodyBrokenOffOnTheWay lowers the timeout to 1000 ms; restoring it here keeps later rows
        // from inheriting that.
        HttpClient::SetInactivityTimeout(HttpClient::DefaultInactivityTimeout);
    }

    void dictationsGoToTheirUrlAndReturnTheStoredRecord_data()
    {
        QTest::addColumn<std::shared_ptr<PatientSummary>>("patient");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QString>("target");
        // A null patient selects UploadWorkItemAsync. With a patient, the dictation goes to the
        // patient's URL, and the flag shows as True or False at the end of the path.
        QTest::newRow("for a work item, flag set") << std::shared_ptr<PatientSummary>() << true
                                                   << "/api/patients/workitem/502/3/True";
        QTest::newRow("for a patient, flag clear") << Patient(1002) << false
                                                   << "/api/patients/1002/dictation/20007/301/3/False";
    }
    void dictationsGoToTheirUrlAndReturnTheStoredRecord()
    {
        QFETCH(std::shared_ptr<PatientSummary>, patient);
        QFETCH(bool, flag);
        QFETCH(QString, target);
        QCOMPARE(m_fixture->SignIn(), 0);
        PatientDataService service;

        const auto sent = Dictation(502, flag);
        // The row's patient decides which of the two service methods is called, and both are
        // checked for the same result shape.
        const auto result = QCoro::waitFor(patient ? service.UploadWorkItemForRecordAsync(patient, sent, {})
                                                   : service.UploadWorkItemAsync(sent, {}));
        QCOMPARE(int(result.outcome), int(SendOutcome::Taken));
        const auto &stored = result.stored;
        QVERIFY(stored);
        QCOMPARE(stored->Flag, flag);
        QCOMPARE(stored->ReferenceItemId, 3);
        // Only the ending of the name is checked, so a prefix the server adds to the stored name
        // still passes.
        QVERIFY(stored->FileName.endsWith(QStringLiteral("dictation.wav")));
        // The last journal entry is the upload itself; its 201 is the status the server gave.
        const auto request = m_fixture->server.Journal().Requests().back();
        QCOMPARE(QString::fromStdString(request.target), target);
        QCOMPARE(request.status, 201);
        QVERIFY(request.Header("Authorization").rfind("Bearer ", 0) == 0);
        QVERIFY(m_log->entries.isEmpty());
    }

    // Two photos go in one request, and the stored list must come back in the order they were
    // sent.
    void photosReplyKeepsItsOrder()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        const auto result = QCoro::waitFor(PatientDataService().UploadPatientFilesAsync(
            Patient(1002), RecordList<PatientFile>{Photo("first.jpg"), Photo("second.jpg")}, {}));
        QCOMPARE(int(result.outcome), int(SendOutcome::Taken));
        const auto &stored = result.stored;
        QVERIFY(stored);
        QCOMPARE(stored->size(), 2);
        QVERIFY(stored->at(0)->FileName.endsWith(QStringLiteral("first.jpg")));
        QVERIFY(stored->at(1)->FileName.endsWith(QStringLiteral("second.jpg")));
        QCOMPARE(QString::fromStdString(m_fixture->server.Journal().Requests().back().target),
                 QStringLiteral("/api/patients/1002/files/5"));
    }

    void multipartArrivesIntact()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        m_fixture->server.Uploads().Clear();
        // 5 MiB of random bytes from the fixed seed 42, so every run sends the same data.
        // fillRange writes 5 * 1024 * 1024 / 4 = 1310720 words.
        QByteArray large(5 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(42);
        generator.fillRange(reinterpret_cast<quint32 *>(large.data()), large.size() / sizeof(quint32));
        // The non-ASCII file name must reach the server unchanged.
        const QString name = QString::fromUtf8("Röntgen Thorax ü.jpg");

        // The second part's content looks like a multipart delimiter line, so the part must still
        // arrive as one piece with those exact bytes.
        QVERIFY(QCoro::waitFor(PatientDataService().UploadPatientFilesAsync(
                                   Patient(1002), RecordList<PatientFile>{Photo(name, large), Photo("b.jpg", "\r\n--x\r\n")}, {}))
                    .stored);
        // The server's stored parts follow the order the files were sent in, each under the field
        // name "file".
        const auto parts = m_fixture->server.Uploads().ReceivedParts();
        QCOMPARE(parts.size(), size_t(2));
        QCOMPARE(parts[0].field, std::string("file"));
        QCOMPARE(QString::fromStdString(parts[0].fileName), name);
        QCOMPARE(ReadFile(parts[0].storedPath), large);
        QCOMPARE(parts[1].field, std::string("file"));
        QCOMPARE(ReadFile(parts[1].storedPath), QByteArray("\r\n--x\r\n"));
    }

    void failedUploadGivesNullAndOneEntry_data()
    {
        QTest::addColumn<Upload>("upload");
        QTest::addColumn<Hospital::RouteSwitch>("routeSwitch");
        QTest::addColumn<bool>("sent");
        // What the screen tells: nothing stored, or the whole body went out and no reply came.
        QTest::addColumn<SendOutcome>("outcome");
        // The rows are grouped by the outcome the screen shows: Failed, Unconfirmed, or
        // SignInRefused.
        const SendOutcome failed = SendOutcome::Failed;

        // The single-record upload, sent with no progress receiver.
        auto single = [](PatientDataService &s) { return Ended(s.UploadWorkItemAsync(Dictation(502, false), {})); };
        // patientId 99 asks for a patient the server does not know, which yields the server's own
        // error body.
        auto photos = [](std::shared_ptr<PatientFile> photo, int patientId = 1002) {
            return Upload([=](PatientDataService &s) {
                return Ended(s.UploadPatientFilesAsync(Patient(patientId), RecordList<PatientFile>{photo}, {}));
            });
        };
        auto status = [](int code) {
            Hospital::RouteSwitch s;
            s.status = code;
            return s;
        };
        auto body = [](const char *text) {
            Hospital::RouteSwitch s;
            s.body = text;
            return s;
        };
        // 207 counts as failed here, while successReplies shows 206 counting as success, so only
        // part of the 2xx range is accepted.
        QTest::newRow("207") << Upload(single) << status(207) << true << failed;
        QTest::newRow("500") << Upload(single) << status(500) << true << failed;
        QTest::newRow("error body from the server: unknown patient") << photos(Photo("a.jpg"), 99) << Hospital::RouteSwitch() << true << failed;
        QTest::newRow("error body from the server: empty file") << photos(Photo("a.jpg", "")) << Hospital::RouteSwitch() << true << failed;
        // An "error" key fails the upload even with a success status. The bare array with "error"
        // fails as well.
        QTest::newRow("error marker with a success status")
            << Upload(single) << body("{\"error\":\"x\",\"message\":\"refused\"}") << true << failed;
        QTest::newRow("error marker without a message object") << Upload(single) << body("[\"error\"]") << true << failed;
        // An accepted status without a stored record to read: the server may have it.
        const SendOutcome unconfirmed = SendOutcome::Unconfirmed;
        // An accepted status with an empty body or JSON null gives no list, so the server may have
        // stored the photo.
        QTest::newRow("photos: empty reply is no list") << photos(Photo("a.jpg")) << body("") << true << unconfirmed;
        QTest::newRow("photos: JSON null is no list") << photos(Photo("a.jpg")) << body("null") << true << unconfirmed;
        QTest::newRow("unreadable record") << Upload(single) << body("{\"number2\":\"x\"}") << true << unconfirmed;
        // The whole body went out and the sign-in holds: it may have been stored.
        QTest::newRow("connection dropped after the body was read") << Upload(single) << [] {
            Hospital::RouteSwitch s;
            s.dropConnection = true;
            return s;
        }() << true << unconfirmed;
        // A 401 reply is reported as a refused sign-in rather than a plain failure.
        QTest::newRow("401") << Upload(single) << status(401) << true << SendOutcome::SignInRefused;
        // Null content and a blank file name are refused before any request, so the journal holds
        // only the sign-in.
        QTest::newRow("null content: nothing sent") << photos(Photo("a.jpg", QByteArray())) << Hospital::RouteSwitch() << false << failed;
        QTest::newRow("blank file name: nothing sent") << photos(Photo("  ")) << Hospital::RouteSwitch() << false << failed;
    }
    void failedUploadGivesNullAndOneEntry()
    {
        QFETCH(Upload, upload);
        QFETCH(Hospital::RouteSwitch, routeSwitch);
        QFETCH(bool, sent);
        QFETCH(SendOutcome, outcome);
        QCOMPARE(m_fixture->SignIn(), 0);
        // Set on the prefix every upload path shares, so it applies whichever upload the row runs.
        m_fixture->server.Switches().Set("/api/patients/", routeSwitch);

        PatientDataService service;
        const Sent ended = QCoro::waitFor(upload(service));
        QVERIFY(!ended.namesRecord);
        QCOMPARE(int(ended.outcome), int(outcome));
        // The sign-in is the first journal entry, so more than one entry means the upload request
        // went out.
        QCOMPARE(m_fixture->server.Journal().Requests().size() > 1, sent); // beyond the sign-in
        // Every row leaves exactly one error entry, including the rows that send nothing and the
        // refused sign-in.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].level, QStringLiteral("error"));
        QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::PatientDataService"));
    }

    // The answer is lost on the way back or holds no stored record. Once the server has read
    // the whole body, or answered with an accepted status, it may have stored the upload and
    // sending again could store a second copy: not confirmed, never failed. The server that
    // refuses an ended sign-in by closing the connection is still found out by asking it;
    // a connection that fails before the whole body went out stored nothing.
    void lostAnswer_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<Hospital::RouteSwitch>("answer");
        QTest::addColumn<bool>("signInEnded");
        QTest::addColumn<SendOutcome>("outcome");
        QTest::addColumn<int>("storedParts");
        const SendOutcome unconfirmed = SendOutcome::Unconfirmed;
        const std::string html = "<html><body>Welcome to the guest network</body></html>";
        for (const auto &[target, name] : AllTargets) {
            // Tags read like "dictation: closed after storing".
            auto row = [name](const char *fault) {
                return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), QLatin1String(fault))));
            };
            *row("closed after storing") << target << AfterRoute({.dropConnection = true}) << false
                                         << unconfirmed << 1;
            *row("reset after storing") << target << AfterRoute({.resetConnection = true}) << false
                                        << unconfirmed << 1;
            *row("201 cut before its Content-Length")
                << target << AfterRoute({.rawReply = "HTTP/1.1 201 Created\r\nContent-Length: 400\r\n\r\n[{\"fileName\":"})
                << false << unconfirmed << 1;
            *row("200 with an empty body") << target << AfterRoute({.rawReply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"})
                                           << false << unconfirmed << 1;
            // Accepted, but the reply names nothing that was stored.
            *row("201 with an empty JSON list")
                << target
                << AfterRoute({.rawReply = "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n[]"})
                << false << unconfirmed << 1;
            *row("200 with an unreadable body")
                << target
                << AfterRoute({.rawReply = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                   + std::to_string(html.size()) + "\r\n\r\n" + html})
                << false << unconfirmed << 1;
            *row("sign-in ended, refused by closing the connection")
                << target << AfterRoute({.dropConnection = true}) << true << SendOutcome::SignInRefused << 0;
        }
    }
    void lostAnswer()
    {
        QFETCH(Target, target);
        QFETCH(Hospital::RouteSwitch, answer);
        QFETCH(bool, signInEnded);
        QFETCH(SendOutcome, outcome);
        QFETCH(int, storedParts);
        QCOMPARE(m_fixture->SignIn(), 0);
        // Ending sign-ins before the switch is set means the route refuses the upload; the dropped
        // connection then hides that refusal.
        if (signInEnded)
            m_fixture->EndSignIns();
        // Every row switches the answer after the route, so the route still stores the upload
        // unless the sign-in has ended.
        m_fixture->server.Switches().Set("/api/patients/", answer);

        PatientDataService service;
        const Sent ended = QCoro::waitFor(UploadOf(target, "bytes")(service));
        QVERIFY(!ended.namesRecord);
        QCOMPARE(int(ended.outcome), int(outcome));
        QCOMPARE(int(m_fixture->server.Uploads().ReceivedParts().size()), storedParts);
        // Only requests under /api/patients/ are counted, so a follow-up to another path is left
        // out. The count of one shows the upload was not sent again.
        int uploads = 0;
        for (const auto &request : m_fixture->server.Journal().Requests())
            uploads += request.path.starts_with("/api/patients/") ? 1 : 0;
        QCOMPARE(uploads, 1);
    }

    // The connection fails while the body is still going out: the server cannot have stored
    // it. After a reset the server is asked whether that was the refusal of an ended sign-in;
    // after a stall the question would wait as long again, so it is not asked.
    void bodyBrokenOffOnTheWay_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<BodyFault>("fault");
        QTest::addColumn<bool>("signInEnded");
        QTest::addColumn<SendOutcome>("outcome");
        for (const auto &[target, name] : AllTargets) {
            QTest::addRow("%s: reset, sign-in holds", name) << target << BodyFault::Reset << false << SendOutcome::Failed;
            QTest::addRow("%s: reset, sign-in ended", name) << target << BodyFault::Reset << true << SendOutcome::SignInRefused;
            QTest::addRow("%s: stalled", name) << target << BodyFault::Stall << false << SendOutcome::Failed;
        }
    }
    void bodyBrokenOffOnTheWay()
    {
        QFETCH(Target, target);
        QFETCH(BodyFault, fault);
        QFETCH(bool, signInEnded);
        QFETCH(SendOutcome, outcome);
        // Lets a stalled upload be noticed after about a second of no progress; cleanup restores
        // the default.
        HttpClient::SetInactivityTimeout(1000ms);
        // The break comes after 64 * 1024 = 65536 bytes of the upload.
        UploadBreakingRelay relay(m_fixture->server.Port(), fault, 64 * 1024);
        // Signing in through the relay makes the service's later requests pass through it, uploads
        // included.
        QCOMPARE(m_fixture->SignInThrough(relay.BaseUrl()), 0);
        if (signInEnded)
            m_fixture->EndSignIns();

        PatientDataService service;
        // Far more than the connection's buffers hold, so the break comes before the last byte.
        const Sent ended = QCoro::waitFor(UploadOf(target, QByteArray(20 * 1024 * 1024, 'b'))(service));
        QVERIFY(!ended.namesRecord);
        QCOMPARE(int(ended.outcome), int(outcome));
        // The relay broke the single upload once.
        QCOMPARE(relay.BrokenUploads(), 1);
        // The relay never forwards an upload, so the server stores nothing.
        QVERIFY(m_fixture->server.Uploads().ReceivedParts().empty());
    }

    void successReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fileName");
        // The stored record's file name comes back through result.stored and is compared here.
        QTest::newRow("201 with a record") << 201 << QByteArray("{\"fileName\":\"stored.wav\",\"number2\":502}") << "stored.wav";
        QTest::newRow("206 counts as success") << 206 << QByteArray("{\"fileName\":\"stored.wav\"}") << "stored.wav";
        // An "ERROR" value and a quoted "Error" inside text do not count as the marker, matching
        // errorReader's "other case" row.
        QTest::newRow("marker in another case is no error")
            << 200 << QByteArray("{\"fileName\":\"ERROR\",\"text1\":\"\\\"Error\\\"\"}") << "ERROR";
        // An empty body gives no record. "null" is how the check below writes that.
        QTest::newRow("empty reply: no record, no failure") << 200 << QByteArray() << "null";
    }
    void successReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, fileName);
        QCOMPARE(m_fixture->SignIn(), 0);
        Hospital::RouteSwitch reply;
        reply.status = status;
        reply.body = body.toStdString();
        m_fixture->server.Switches().Set("/api/patients/", reply);

        const auto result = QCoro::waitFor(PatientDataService().UploadWorkItemAsync(Dictation(502, false), {}));
        const auto &stored = result.stored;
        // Compares the stored name, or "null" when no record came back.
        QCOMPARE(stored ? stored->FileName : QStringLiteral("null"), fileName);
        // The expected outcome follows from the record: Taken with one, Unconfirmed without.
        QCOMPARE(int(result.outcome), int(stored ? SendOutcome::Taken : SendOutcome::Unconfirmed));
        QVERIFY(m_log->entries.isEmpty());
    }

    // An upload tells the receiver it was given how much of its body has gone out, and no
    // other: two uploads at once each tell their own, and a receiver that is gone hears no more.
    void uploadTellsItsOwnReceiverHowFarItHasGone_data()
    {
        QTest::addColumn<bool>("receiverLeaves");
        QTest::addColumn<bool>("otherUpload");
        QTest::newRow("alone") << false << false;
        QTest::newRow("beside another upload with its own receiver") << false << true;
        QTest::newRow("receiver gone after the first figure") << true << false;
    }
    void uploadTellsItsOwnReceiverHowFarItHasGone()
    {
        QFETCH(bool, receiverLeaves);
        QFETCH(bool, otherUpload);
        QCOMPARE(m_fixture->SignIn(), 0);
        PatientDataService service;
        // The receiver is held by a unique_ptr so the callback can destroy it partway through the
        // upload.
        auto receiver = std::make_unique<QObject>();
        QList<double> parts;
        const UploadProgress progress(*receiver, [&](double part) {
            parts.append(part);
            // Resetting inside the first callback destroys the receiver. The later check that
            // parts holds exactly one figure shows nothing more was delivered.
            if (receiverLeaves)
                receiver.reset();
        });
        QObject otherReceiver;
        QList<double> otherParts;
        const UploadProgress otherProgress(otherReceiver, [&](double part) { otherParts.append(part); });

        // 8 MiB and 4 MiB bodies make progress arrive in several steps. Both uploads are started
        // before either is waited on, so they overlap.
        QCoro::Task<Sent> upload = UploadOf(Target::PatientFile, QByteArray(8 * 1024 * 1024, 'j'), progress)(service);
        std::optional<QCoro::Task<Sent>> other;
        if (otherUpload)
            other = UploadOf(Target::PatientDictation, QByteArray(4 * 1024 * 1024, 'd'), otherProgress)(service);
        QCOMPARE(int(WaitFor(std::move(upload)).outcome), int(SendOutcome::Taken));
        if (other)
            QCOMPARE(int(WaitFor(std::move(*other)).outcome), int(SendOutcome::Taken));

        if (receiverLeaves) {
            QCOMPARE(parts.size(), 1);
        } else {
            // The figures rise, at least one lies strictly between 0 and 1, and the last is
            // exactly 1.
            QVERIFY(std::is_sorted(parts.begin(), parts.end()));
            QVERIFY(std::any_of(parts.begin(), parts.end(), [](double part) { return part > 0 && part < 1; }));
            QCOMPARE(parts.last(), 1.0);
        }
        // The other upload's figures rise to its own whole: none of the first one's came in between.
        QVERIFY(std::is_sorted(otherParts.begin(), otherParts.end()));
        // Without a second upload the list is empty and the comparison uses 1.0. The next check
        // ties emptiness to the row.
        QCOMPARE(otherParts.isEmpty() ? 1.0 : otherParts.last(), 1.0);
        QCOMPARE(otherParts.isEmpty(), !otherUpload);
    }

    // Two uploads run at once. The server stores the first and its answer is lost; while the
    // server is asked whether that was a refused sign-in, the second is still on its way, and
    // is then taken. Each is told its own end: the first may have arrived, the second did.
    void twoUploadsAtOnceEachTellTheirOwnEnd()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        auto &switches = m_fixture->server.Switches();
        // Patient 1001's upload is stored and then its connection is dropped. /api/users/current
        // is delayed 600 ms, and 1002's upload 1500 ms, so the second is still on its way.
        switches.Set("/api/patients/1001/", AfterRoute({.dropConnection = true}));
        switches.Set("/api/users/current", {.delay = 600ms});
        switches.Set("/api/patients/1002/", {.delay = 1500ms});
        PatientDataService service;

        QCoro::Task<Sent> first = UploadOf(Target::PatientDictation, "first", {}, 1001)(service);
        // QTRY_COMPARE waits until the first upload is stored before the second starts, which
        // fixes their order.
        QTRY_COMPARE(int(m_fixture->server.Uploads().ReceivedParts().size()), 1);
        QCoro::Task<Sent> second = UploadOf(Target::PatientDictation, "second", {}, 1002)(service);

        const Sent firstEnded = WaitFor(std::move(first));
        const Sent secondEnded = WaitFor(std::move(second));
        QCOMPARE(int(firstEnded.outcome), int(SendOutcome::Unconfirmed));
        QVERIFY(!firstEnded.namesRecord);
        QCOMPARE(int(secondEnded.outcome), int(SendOutcome::Taken));
        QVERIFY(secondEnded.namesRecord);
        // Both parts are stored: the first despite its lost answer, the second with its reply.
        QCOMPARE(int(m_fixture->server.Uploads().ReceivedParts().size()), 2);
    }

    void unreachableServerGivesNullAndOneEntry()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        // The stopped server's own base URL is given to the client, so the upload tries a port
        // nothing listens on.
        const QString closedPort = QString::fromStdString(m_fixture->server.BaseUrl());
        m_fixture->server.Stop();
        ApiConfig::Instance().SetBaseUrl(closedPort);
        const auto result = QCoro::waitFor(
            PatientDataService().UploadPatientFilesAsync(Patient(1002), RecordList<PatientFile>{Photo("a.jpg")}, {}));
        QVERIFY(!result.stored);
        QCOMPARE(int(result.outcome), int(SendOutcome::Failed));
        QCOMPARE(m_log->entries.size(), 1);
    }

    // The server refuses a large upload with an ended token from its headers: the upload
    // fails at once (null, one entry) instead of sending its whole body first.
    void uploadWithAnEndedTokenFails()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        // 20 MiB is large, so a refusal that comes from the headers shows up as a 401 in the
        // journal's last entry.
        m_fixture->EndSignIns();
        const auto photo = Photo("large.jpg", QByteArray(20 * 1024 * 1024, 'j'));
        const auto result =
            QCoro::waitFor(PatientDataService().UploadPatientFilesAsync(Patient(1002), RecordList<PatientFile>{photo}, {}));
        QVERIFY(!result.stored);
        QCOMPARE(m_fixture->server.Journal().Requests().back().status, 401);
        QCOMPARE(int(result.outcome), int(SendOutcome::SignInRefused));
        QCOMPARE(m_log->entries.size(), 1);
    }

    void signedOutSendsNothing()
    {
        // No SignIn here, so the journal stays empty and the outcome is a refused sign-in.
        const auto result = QCoro::waitFor(PatientDataService().UploadWorkItemAsync(Dictation(502, false), {}));
        QVERIFY(!result.stored);
        QVERIFY(m_fixture->server.Journal().Requests().empty());
        QCOMPARE(int(result.outcome), int(SendOutcome::SignInRefused));
        QCOMPARE(m_log->entries.size(), 1);
    }

    void missingArgumentsFaultWithoutRequestOrEntry_data()
    {
        QTest::addColumn<Upload>("upload");
        QTest::addColumn<QString>("failure");
        // Null arguments fault with ArgumentNullException. An empty photo list faults with
        // InvalidOperationException.
        QTest::newRow("photos: null patient") << Upload([](PatientDataService &s) {
            return Ended(s.UploadPatientFilesAsync(nullptr, RecordList<PatientFile>{Photo("a.jpg")}, {}));
        }) << "Runtime::ArgumentNullException";
        QTest::newRow("photos: null array") << Upload([](PatientDataService &s) {
            return Ended(s.UploadPatientFilesAsync(Patient(1002), std::nullopt, {}));
        }) << "Runtime::ArgumentNullException";
        QTest::newRow("photos: empty array") << Upload([](PatientDataService &s) {
            return Ended(s.UploadPatientFilesAsync(Patient(1002), RecordList<PatientFile>{}, {}));
        }) << "Runtime::InvalidOperationException";
        QTest::newRow("dictation for a patient: null patient") << Upload([](PatientDataService &s) {
            return Ended(s.UploadWorkItemForRecordAsync(nullptr, Dictation(502, false), {}));
        }) << "Runtime::ArgumentNullException";
        QTest::newRow("dictation for a patient: null record") << Upload([](PatientDataService &s) {
            return Ended(s.UploadWorkItemForRecordAsync(Patient(1002), nullptr, {}));
        }) << "Runtime::ArgumentNullException";
        QTest::newRow("dictation for a work item: null record")
            << Upload([](PatientDataService &s) { return Ended(s.UploadWorkItemAsync(nullptr, {})); })
            << "Runtime::ArgumentNullException";
    }
    void missingArgumentsFaultWithoutRequestOrEntry()
    {
        QFETCH(Upload, upload);
        QFETCH(QString, failure);
        QCOMPARE(m_fixture->SignIn(), 0);
        PatientDataService service;
        // The fault is thrown before any request or log entry, so the journal holds only the
        // sign-in.
        QCOMPARE(FaultOf(upload(service)), failure);
        QCOMPARE(m_fixture->server.Journal().Requests().size(), size_t(1)); // the sign-in only
        QVERIFY(m_log->entries.isEmpty());
    }

    void errorReader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("marked");
        // Only the lower-case quoted "error" key marks an error. For a marked row, the message
        // text is the value read back.
        QTest::newRow("error key") << "{\"error\":\"unknown_patient\",\"message\":\"Unknown patient 9.\"}" << true;
        QTest::newRow("other case") << "{\"Error\":\"x\"}" << false;
        QTest::newRow("unquoted word") << "{\"text1\":\"error in line\"}" << false;
        QTest::newRow("empty") << "" << false;
    }
    void errorReader()
    {
        QFETCH(QString, text);
        QFETCH(bool, marked);
        // ReadErrorMessage is checked only for marked text, and the one marked row expects its
        // "message" value.
        QCOMPARE(ApiErrorReader::ContainsErrorMarker(text), marked);
        if (marked)
            QCOMPARE(ApiErrorReader::ReadErrorMessage(text), QStringLiteral("Unknown patient 9."));
    }

private:
    QTemporaryDir m_temp;
    std::unique_ptr<ServerFixture> m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestUploads)
#include "tst_uploads.moc"
