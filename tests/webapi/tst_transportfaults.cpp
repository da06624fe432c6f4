// SPDX-License-Identifier: MIT
// Reads and uploads against a server that misbehaves: redirects, replies cut short or
// malformed, connections reset. Each must fail alone, once, and send nothing elsewhere; an
// upload whose whole body went out is not called failed, as the server may have stored it.
#include "tests/support/serverfixture.h"

#include "webapi/patientdataservice.h"

#include <QTest>

#include <functional>

using namespace TornelAppsDoctorWebApi;
using Hospital::RouteSwitch;

namespace {

/// What an operation gave: a value (a mode, a stored record) or none, and how an upload ended.
struct Ended
{
    // True when the read returned a nonzero mode, or when the upload's result names a stored
    // record.
    bool gaveValue = false;
    // Read rows leave this at Failed, and the tests compare it only for targets whose sends flag
    // is set.
    SendOutcome sendOutcome = SendOutcome::Failed;
};

/// Runs the operation to its end.
using Operation = std::function<Ended(PatientDataService &)>;

// One kind of request these tests spoil. Each fault row and the good-reply row run it against its
// own path with its own whole reply.
struct Target
{
    const char *name;
    const char *path; ///< where the operation goes on the server
    const char *body; ///< a good reply, whole
    Operation run;
    bool sends; ///< an upload, which tells how it ended
};

// 502 and 3 are the numbers in the upload target's path /api/patients/workitem/502/3/False.
std::shared_ptr<WorkItem> Dictation()
{
    auto item = std::make_shared<WorkItem>();
    item->FileName = QStringLiteral("dictation.wav");
    item->Content = QByteArray("RIFF....WAVE");
    item->Number2 = 502;
    item->ReferenceItemId = 3;
    return item;
}

// The read counts as a value only when the mode is nonzero, so the good body "12345" gives one.
// The upload counts as one when a record comes back.
const Target Targets[] = {
    {"read", "/api/users/current/mode", "12345",
     [](PatientDataService &service) { return Ended{QCoro::waitFor(service.GetUserModeAsync()) != 0}; }, false},
    {"upload", "/api/patients/workitem/502/3/False", "{\"fileName\":\"stored.wav\",\"number2\":502}",
     [](PatientDataService &service) {
         // A non-null stored record counts as the value; the outcome is kept for the sends check.
         const auto sent = QCoro::waitFor(service.UploadWorkItemAsync(Dictation(), UploadProgress()));
         return Ended{sent.stored != nullptr, sent.outcome};
     },
     true},
};

// Status line and content type, then the framing headers the caller passes, then the blank line
// that ends the header. For example, Head("Content-Length: 5\r\n") + "12345" is the whole good
// reply for the read.
std::string Head(const std::string &framing)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n" + framing + "\r\n";
}

// Builds one chunk as a hexadecimal size line, the bytes, and CRLF. The read body "12345" gives
// "5\r\n12345\r\n".
std::string Chunk(const std::string &bytes)
{
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}

// Puts the given bytes in rawReply, the reply these rows have the server write in place of the
// route's own.
RouteSwitch Raw(std::string reply)
{
    RouteSwitch routeSwitch;
    routeSwitch.rawReply = std::move(reply);
    return routeSwitch;
}

// A status with a Location. The rows aim it at m_other, so any redirect that was followed shows up
// in that server's journal.
RouteSwitch Redirect(const std::string &location, int status)
{
    RouteSwitch routeSwitch;
    routeSwitch.location = location;
    routeSwitch.status = status;
    return routeSwitch;
}

// Counts journal entries whose path equals the given one exactly, so the sign-in and other
// requests are not counted.
int RequestsTo(Hospital::HospitalServer &server, const std::string &path)
{
    int count = 0;
    for (const auto &request : server.Journal().Requests())
        count += request.path == path ? 1 : 0;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(RouteSwitch)
Q_DECLARE_METATYPE(TornelAppsDoctorWebApi::SendOutcome)

class TestTransportFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // m_other is started once for the whole test case. It serves only as the redirect
        // destination, and init clears its journal before each row.
        QVERIFY(m_other.Start());
    }
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        // The log is recorded from before each row's sign-in, so the entry counts below cover only
        // that row.
        m_log = m_fixture->RecordRemoteLog();
        m_other.Journal().Clear();
    }
    void cleanup() { m_fixture.reset(); }

    void goodReplyGivesAValue_data()
    {
        QTest::addColumn<int>("target");
        for (int i = 0; i < int(std::size(Targets)); ++i)
            QTest::newRow(Targets[i].name) << i;
    }
    void goodReplyGivesAValue()
    {
        // The switched replies below are these, spoiled: whole, they are values.
        QFETCH(int, target);
        const Target &t = Targets[target];
        QCOMPARE(m_fixture->SignIn(), 0);
        // Content-Length is the exact body length, for example 5 for "12345", so this reply is
        // whole and serves as the baseline for the spoiled ones.
        m_fixture->server.Switches().Set(t.path, Raw(Head("Content-Length: " + std::to_string(std::strlen(t.body)) + "\r\n") + t.body));
        PatientDataService service;
        const Ended ended = t.run(service);
        QVERIFY(ended.gaveValue);
        if (t.sends)
            QCOMPARE(int(ended.sendOutcome), int(SendOutcome::Taken));
        // A whole, good reply leaves nothing in the remote log.
        QVERIFY(m_log->entries.isEmpty());
    }

    void faultGivesNullAndOneEntry_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<RouteSwitch>("fault");
        // How an upload ends: each fault comes once the server has read the whole body.
        QTest::addColumn<SendOutcome>("sendOutcome");
        // Redirected uploads end as Failed. Every other fault comes after the body was read, so it
        // ends as Unconfirmed.
        const SendOutcome failed = SendOutcome::Failed;
        const SendOutcome unconfirmed = SendOutcome::Unconfirmed;
        for (int i = 0; i < int(std::size(Targets)); ++i) {
            const Target &t = Targets[i];
            // Used to size the cuts. For the read, the body "12345" is announced as 15 bytes but
            // only 5 are sent. The chunked cut sends one whole chunk, then a size line "a" (10
            // bytes) with nothing after it.
            const std::string body = t.body;
            // substr(1) drops the path's leading slash before the path is joined to m_other's base
            // URL.
            const std::string elsewhere = m_other.BaseUrl() + std::string(t.path).substr(1);
            // Returns a pointer to the new row so that *row(...) can take the << chain. Tags read
            // like "upload: 302 to another server".
            auto row = [&](const char *fault) { return &QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(t.name, fault))); };
            *row("302 to another server") << i << Redirect(elsewhere, 302) << failed;
            *row("307 to another server") << i << Redirect(elsewhere, 307) << failed;
            *row("cut before its Content-Length")
                << i << Raw(Head("Content-Length: " + std::to_string(body.size() + 10) + "\r\n") + body) << unconfirmed;
            *row("chunked, cut inside a chunk")
                << i << Raw(Head("Transfer-Encoding: chunked\r\n") + Chunk(body) + "a\r\n") << unconfirmed;
            *row("chunked, chunk size not hexadecimal")
                << i << Raw(Head("Transfer-Encoding: chunked\r\n") + Chunk(body) + "zz\r\nmore\r\n0\r\n\r\n") << unconfirmed;
            *row("broken status line")
                << i << Raw("HTTP/1.1 2OO OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body)
                << unconfirmed;
            // A reset aborts the connection; the drop below closes it. Both happen after the
            // server has read the request.
            RouteSwitch reset;
            reset.resetConnection = true;
            *row("reset after reading the request") << i << reset << unconfirmed;
            RouteSwitch drop;
            drop.dropConnection = true;
            *row("closed after reading the request") << i << drop << unconfirmed;
        }
    }
    void faultGivesNullAndOneEntry()
    {
        QFETCH(int, target);
        QFETCH(RouteSwitch, fault);
        QFETCH(SendOutcome, sendOutcome);
        const Target &t = Targets[target];
        QCOMPARE(m_fixture->SignIn(), 0);
        // Only this target's path gets the fault, so the sign-in is answered normally.
        m_fixture->server.Switches().Set(t.path, fault);

        PatientDataService service;
        const Ended ended = t.run(service);
        // Sent once: the network layer did not send it again on its own.
        QCOMPARE(RequestsTo(m_fixture->server, t.path), 1);
        // Nothing reached the other server, so neither redirect was followed.
        QVERIFY(m_other.Journal().Requests().empty());
        // With Abort, the expected failure of the next check ends this row, so the log and outcome
        // checks are not run for it.
        if (QByteArray(QTest::currentDataTag()).endsWith("chunk size not hexadecimal"))
            QEXPECT_FAIL("", "Qt 6.4 reads a chunk size that is not hexadecimal as 0, the last chunk: "
                             "the body ends there and no error is reported", Abort);
        QVERIFY(!ended.gaveValue);
        // Each fault leaves exactly one entry, at error level, from PatientDataService.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].level, QStringLiteral("error"));
        QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::PatientDataService"));
        if (t.sends)
            QCOMPARE(int(ended.sendOutcome), int(sendOutcome));
    }

private:
    Hospital::HospitalServer m_other;
    std::unique_ptr<ServerFixture> m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestTransportFaults)
#include "tst_transportfaults.moc"
