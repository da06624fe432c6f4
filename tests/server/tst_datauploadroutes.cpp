// SPDX-License-Identifier: MIT
// The data and upload routes seen from a plain HTTP client: bearer check, the demo data,
// safe storage of uploads, and the test switches.
#include "server/hospitalserver.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

using Hospital::HospitalServer;

namespace {

/// What a bare socket gets for `request`: every byte until the server closes, and the errno
/// that ended the reading (0 for an orderly close).
std::pair<std::string, int> Exchange(int port, const std::string &request)
{
    // Connects to the server's loopback host on port; a failing connect or send is kept as errno
    // and skips the reading loop.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, Hospital::ServerConfig::Host, &address.sin_addr);
    std::string received;
    int error = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 ? 0 : errno;
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE that
    // would end the test process.
    if (error == 0 && send(fd, request.data(), request.size(), MSG_NOSIGNAL) < 0)
        error = errno;
    char buffer[4096];
    while (error == 0) {
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        // recv gives 0 on an orderly close, leaving error at 0, and a negative count on failure
        // such as ECONNRESET, whose errno is kept.
        if (count <= 0) {
            error = count < 0 ? errno : 0;
            break;
        }
        received.append(buffer, size_t(count));
    }
    close(fd);
    return {received, error};
}

/// The status line a bare socket gets for `request`, read as soon as it arrives (the server
/// may still be waiting for more of the request); empty when the server closes first.
std::string StatusLine(int port, const std::string &request)
{
    // Same connection as Exchange, but the request must go out whole before anything is read.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, Hospital::ServerConfig::Host, &address.sin_addr);
    std::string received;
    if (connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
        char c;
        // Reads one byte at a time and stops at the first CRLF, so the status line comes back
        // without waiting for headers, body or close.
        while (!received.ends_with("\r\n") && recv(fd, &c, 1, 0) == 1)
            received += c;
    }
    close(fd);
    return received;
}

} // namespace

// Each test function gets a fresh data folder, server and client from init, so uploads, switches
// and journal entries never carry over.
class TestDataUploadRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Qt runs init before every test function; a new temporary folder lets the emptiness
        // checks see only this test's writes.
        m_dataDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dataDir->isValid());
        Hospital::ServerConfig config;
        config.dataFolder = m_dataDir->path().toStdString();
        m_server = std::make_unique<HospitalServer>(config);
        QVERIFY(m_server->Start());
        m_client = std::make_unique<httplib::Client>(Hospital::ServerConfig::Host, m_server->Port());
        // A token issued by the server directly for doctor, without going through the token
        // endpoint.
        m_bearer = {{"Authorization", "Bearer " + m_server->Tokens().Issue("doctor")}};
    }
    void cleanup()
    {
        // Torn down in reverse of creation: client first, then the server, and the folder the
        // server was given last.
        m_client.reset();
        m_server.reset();
        m_dataDir.reset();
    }

    void routesNeedAnIssuedBearerToken_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("parameter") << QByteArray("GET") << QByteArray("/api/parameters/595");
        QTest::newRow("patient") << QByteArray("GET") << QByteArray("/api/patients/P-0001");
        // The POST carries an empty text/plain body; the folder check afterwards shows the refused
        // upload wrote nothing.
        QTest::newRow("photos") << QByteArray("POST") << QByteArray("/api/patients/1001/files/5");
    }
    void routesNeedAnIssuedBearerToken()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        // A bearer value the server never issued.
        const httplib::Headers forged{{"Authorization", "Bearer forged"}};
        const auto reply = method == "GET" ? m_client->Get(path.constData(), forged)
                                           : m_client->Post(path.constData(), forged, "", "text/plain");
        QCOMPARE(reply->status, 401);
        // Nothing at all, not even a patient folder, may appear after the refusal.
        QVERIFY(QDir(m_dataDir->path()).isEmpty());
    }

    void demoDataHasTodaysDateRangeAndTheAccentColour()
    {
        // The range spans the whole day: today's yyyyMMdd followed by 000000 and by 235959.
        const std::string today = QDate::currentDate().toString(u"yyyyMMdd").toStdString();
        const auto range = m_client->Get(("/api/daterange/" + today + "000000/" + today + "235959").c_str(), m_bearer);
        QCOMPARE(range->status, 200);
        const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(range->body)).array();
        QVERIFY(!entries.isEmpty());
        // Each entry's date1 is parsed as ISO 8601 and must fall on today, so no demo entry may
        // lie on another day.
        for (const QJsonValue &entry : entries)
            QCOMPARE(QDateTime::fromString(entry[u"date1"].toString(), Qt::ISODate).date(), QDate::currentDate());
        // The parameter body is a JSON string, its quotes included.
        QCOMPARE(m_client->Get("/api/parameters/595", m_bearer)->body, std::string("\"1E6FB8\""));
    }

    // Each signed-in user gets their own record and mode; a user the fixture does not list
    // gets the default demo user's.
    void userRecordAndModeFollowTheToken_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("doctor: own patient list") << QByteArray("doctor") << QString::fromUtf8("Łucja") << QByteArray("2");
        QTest::newRow("ward: group list") << QByteArray("ward") << QStringLiteral("Henrik") << QByteArray("1");
        // A user name the fixture does not list gets the same first name and mode as doctor.
        QTest::newRow("a user of the environment") << QByteArray("someone") << QString::fromUtf8("Łucja") << QByteArray("2");
    }
    void userRecordAndModeFollowTheToken()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, firstName);
        QFETCH(QByteArray, mode);
        // A token is issued per row for that row's user.
        const httplib::Headers bearer{{"Authorization", "Bearer " + m_server->Tokens().Issue(user.toStdString())}};

        const auto record = m_client->Get("/api/users/current", bearer);
        QCOMPARE(record->status, 200);
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(record->body))[u"firstName"].toString(), firstName);
        // The mode route's body is compared raw, not parsed as JSON.
        QCOMPARE(QByteArray::fromStdString(m_client->Get("/api/users/current/mode", bearer)->body), mode);
    }

    void identifierIsOneRawSegment_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("found");
        // %2F, %20, %23, %3F and the UTF-8 escape all decode inside one segment, so the whole text
        // is one identifier.
        QTest::newRow("encoded slash, space, hash, question mark") << QByteArray("/api/patients/VB%2F2024%20%237%3F%C3%BC") << true;
        // With a literal slash the same text spans two segments; the reply is still 200, but with
        // a null body.
        QTest::newRow("a real slash is two segments") << QByteArray("/api/patients/VB/2024%20%237%3F%C3%BC") << false;
    }
    // Nobody found is an answer: 200 with JSON null.
    void identifierIsOneRawSegment()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, found);
        const auto reply = m_client->Get(path.constData(), m_bearer);
        QCOMPARE(reply->status, 200);
        // found rests on the body alone: anything but the literal null counts as a patient.
        QCOMPARE(reply->body != "null", found);
    }

    void uploadIsStoredUnderASafeName()
    {
        // The part's file name tries to climb out of the data folder; the server must not use it
        // as a path.
        const httplib::MultipartFormDataItems items{{"file", "photo bytes", "../../etc/passwd", "image/jpeg"}};
        const auto reply = m_client->Post("/api/patients/1001/files/5", m_bearer, items);
        // 201 with a JSON array holding one record for patient 1001.
        QCOMPARE(reply->status, 201);
        const QJsonArray records = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).array();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0][u"patientId"].toInt(), 1001);

        const auto parts = m_server->Uploads().ReceivedParts();
        QCOMPARE(parts.size(), size_t(1));
        // The received part keeps the name as sent, while the stored path is the server's own.
        QCOMPARE(parts[0].fileName, std::string("../../etc/passwd"));
        const QString stored = QString::fromStdString(parts[0].storedPath.string());
        // The prefix requires the data folder followed by /1001/, so the file sits in the folder
        // named after the patient id.
        QVERIFY2(stored.startsWith(m_dataDir->path() + "/1001/"), qPrintable(stored));
        // The file name the server chose is the one reported back in the record.
        QCOMPARE(QString::fromStdString(parts[0].storedPath.filename().string()), records[0][u"fileName"].toString());
        // Written then renamed: the owner's folder holds the file and nothing else.
        QCOMPARE(QDir(m_dataDir->path() + "/1001").entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void wrongUploadGetsAnErrorBody_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown patient") << QByteArray("/api/patients/99/files/5") << QByteArray("file") << QByteArray("x")
                                         << "unknown_patient";
        QTest::newRow("unknown work item") << QByteArray("/api/patients/workitem/9/1/True") << QByteArray("file")
                                           << QByteArray("x") << "unknown_work_item";
        QTest::newRow("empty file") << QByteArray("/api/patients/1001/dictation/1/2/3/False") << QByteArray("file")
                                    << QByteArray() << "empty_file";
        QTest::newRow("no file part") << QByteArray("/api/patients/1001/files/5") << QByteArray("other")
                                      << QByteArray("x") << "no_file";
    }
    void wrongUploadGetsAnErrorBody()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        // Each row sends one part named by field with content as its bytes; only the no file row
        // uses a field other than file, and the empty file row sends no bytes.
        const httplib::MultipartFormDataItems items{{field.toStdString(), content.toStdString(), "a.wav", "audio/wav"}};
        const auto reply = m_client->Post(path.constData(), m_bearer, items);
        // These refusals still answer 200; the error code and a non-empty message travel in the
        // JSON body.
        QCOMPARE(reply->status, 200);
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
        QCOMPARE(body[u"error"].toString(), error);
        QVERIFY(!body[u"message"].toString().isEmpty());
        // Not even the patient's folder is made: the data folder holds no files or folders after a
        // refusal.
        QVERIFY(QDir(m_dataDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // Route numbers beyond the range of the server's numbers are refused with the error body
    // and nothing of the server's inner workings; a refused upload stores nothing.
    void routeNumbersOutOfRangeAreRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        // 2147483648 is one past INT_MAX, while the next row's 2147483647 is accepted and finds
        // nobody.
        QTest::newRow("patient id past int") << QByteArray("GET") << QByteArray("/api/patientsbyid/2147483648") << 400;
        QTest::newRow("largest patient id, no such patient") << QByteArray("GET") << QByteArray("/api/patientsbyid/2147483647")
                                                             << 200;
        // -2147483649 is one below INT_MIN.
        QTest::newRow("parameter below int") << QByteArray("GET") << QByteArray("/api/parameters/-2147483649") << 400;
        QTest::newRow("parameter scope past int") << QByteArray("GET") << QByteArray("/api/parameters/595/99999999999") << 400;
        // 9223372036854775808 is one past INT64_MAX, so even a 64-bit group number is refused.
        QTest::newRow("group past 64 bits") << QByteArray("GET") << QByteArray("/api/grouppatients/9223372036854775808") << 400;
        QTest::newRow("work-item reference past int")
            << QByteArray("POST") << QByteArray("/api/patients/workitem/501/99999999999/True") << 400;
        QTest::newRow("work item past int") << QByteArray("POST") << QByteArray("/api/patients/workitem/99999999999/1/True")
                                            << 400;
        QTest::newRow("photo reference past int") << QByteArray("POST") << QByteArray("/api/patients/1001/files/99999999999")
                                                  << 400;
        QTest::newRow("photo patient past int") << QByteArray("POST") << QByteArray("/api/patients/99999999999/files/5") << 400;
        QTest::newRow("dictation number past int")
            << QByteArray("POST") << QByteArray("/api/patients/1001/dictation/1/2147483648/3/False") << 400;
        QTest::newRow("dictation reference past int")
            << QByteArray("POST") << QByteArray("/api/patients/1001/dictation/1/2/-2147483649/False") << 400;
    }
    void routeNumbersOutOfRangeAreRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        // Every POST carries a well-formed file part, so a refusal can come only from the route
        // number.
        const httplib::MultipartFormDataItems items{{"file", "RIFF audio", "a.wav", "audio/wav"}};
        const auto reply = method == "GET" ? m_client->Get(path.constData(), m_bearer)
                                           : m_client->Post(path.constData(), m_bearer, items);
        QCOMPARE(reply->status, status);
        // No EXCEPTION_WHAT header, the header in which cpp-httplib can pass a thrown exception's
        // text to the client.
        QVERIFY(!reply->has_header("EXCEPTION_WHAT"));
        if (status == 400) {
            const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
            QCOMPARE(body[u"error"].toString(), QStringLiteral("bad_route_value"));
            QVERIFY(!body[u"message"].toString().isEmpty());
        }
        // Checked for GET rows too, where it shows no other route wrote into the folder.
        QVERIFY(QDir(m_dataDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // An upload without a valid token or past the size limit is answered from its headers:
    // its body is not read (here it is not even sent). The limit is well above a ten-minute
    // dictation, whose body is read.
    void uploadRefusedBeforeItsBodyIsRead_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qulonglong>("limit");
        QTest::addColumn<int>("status");

        // The default upload limit; the ten-minute row expects 400, not 413, so this limit must
        // exceed that row's 105,840,044 announced bytes.
        const qulonglong limit = Hospital::ServerConfig().uploadLimit;
        // The start of one multipart part with boundary x: headers only, no content and no closing
        // boundary.
        const QByteArray part = "--x\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.wav\"\r\n\r\n";
        // Content-Length announces 100000000 bytes but none are sent, so the 401 can only come
        // from the headers.
        QTest::newRow("no token, 100 MB") << false << QByteArray("Content-Length: 100000000") << QByteArray() << limit
                                          << 401;
        // One byte over the limit, again with no body sent: the 413 comes from the announced
        // length.
        QTest::newRow("past the limit") << true << "Content-Length: " + QByteArray::number(limit + 1) << QByteArray()
                                        << limit << 413;
        // One chunk of the part header plus 2048 bytes, over this row's 1024-byte limit; chunked
        // framing announces no total, so the excess is found only while reading.
        const QByteArray chunk = part + QByteArray(2048, 'a');
        QTest::newRow("chunked, past the limit while read")
            << true << QByteArray("Transfer-Encoding: chunked") << QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n"
            << qulonglong(1024) << 413;
        QTest::newRow("a ten-minute dictation is read (and found cut short)")
            << true << "Content-Length: " + QByteArray::number(600 * 44100 * 4 + 44) << part << limit << 400;
    }
    void uploadRefusedBeforeItsBodyIsRead()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, framing);
        QFETCH(QByteArray, body);
        QFETCH(qulonglong, limit);
        QFETCH(int, status);
        Hospital::ServerConfig config;
        config.dataFolder = m_dataDir->path().toStdString();
        // A server of its own per row, so each row can set its own limit.
        config.uploadLimit = limit;
        HospitalServer server(config);
        // The dictation's body never comes whole: the server gives up waiting for it soon.
        server.Http().set_read_timeout(0, 300'000);
        QVERIFY(server.Start());
        // The Authorization line with its CRLF, or nothing when the row is not signed in.
        const std::string token = signedIn ? "Authorization: Bearer " + server.Tokens().Issue("doctor") + "\r\n" : "";

        // Request line and headers, the row's framing header, the optional token line, the blank
        // line that ends the headers, then the row's body, which may be empty.
        const std::string reply = StatusLine(server.Port(), "POST /api/patients/1001/files/5 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                            "Content-Type: multipart/form-data; boundary=x\r\n"
                                                                + framing.toStdString() + "\r\n" + token + "\r\n"
                                                                + body.toStdString());
        // The first line must start with the row's status; the reply text is printed when it does
        // not.
        QVERIFY2(reply.starts_with("HTTP/1.1 " + std::to_string(status) + " "), reply.c_str());
        const auto requests = server.Journal().Requests();
        // The request is journalled once, with the same status that was sent.
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests[0].status, status);
        // No part reached the upload store and nothing was written.
        QVERIFY(server.Uploads().ReceivedParts().empty());
        QVERIFY(QDir(m_dataDir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // A handler that fails (here the upload folder cannot be made) answers with the error body;
    // the failure's text, which names server paths, stays in the server.
    void failingHandlerKeepsItsTextToItself()
    {
        // A regular file takes the place of the data folder, so no folder can be made inside it.
        const QString blocked = m_dataDir->filePath(QStringLiteral("not-a-folder"));
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Hospital::ServerConfig config;
        config.dataFolder = blocked.toStdString();
        HospitalServer server(config);
        QVERIFY(server.Start());
        httplib::Client client(Hospital::ServerConfig::Host, server.Port());
        const httplib::Headers bearer{{"Authorization", "Bearer " + server.Tokens().Issue("doctor")}};

        const auto reply = client.Post("/api/patients/1001/files/5", bearer,
                                       httplib::MultipartFormDataItems{{"file", "photo bytes", "a.jpg", "image/jpeg"}});
        // The failure becomes 500 with error server_error in the JSON body.
        QCOMPARE(reply->status, 500);
        QVERIFY(!reply->has_header("EXCEPTION_WHAT"));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(reply->body))[u"error"].toString(),
                 QStringLiteral("server_error"));
        // The blocked path's name does not appear anywhere in the body.
        QVERIFY(reply->body.find("not-a-folder") == std::string::npos);
    }

    void switchesAnswerInsteadOfTheRoute()
    {
        // A switch with only a status answers with that status; one with only a body answers 200
        // with it; dropConnection leaves the client with no reply at all.
        Hospital::RouteSwitch status;
        status.status = 503;
        m_server->Switches().Set("/api/groups", status);
        Hospital::RouteSwitch body;
        body.body = "null";
        m_server->Switches().Set("/api/workitems", body);
        Hospital::RouteSwitch drop;
        drop.dropConnection = true;
        m_server->Switches().Set("/api/referencedata", drop);

        QCOMPARE(m_client->Get("/api/groups", m_bearer)->status, 503);
        const auto nullBody = m_client->Get("/api/workitems", m_bearer);
        QCOMPARE(nullBody->status, 200);
        QCOMPARE(nullBody->body, std::string("null"));
        // A dropped connection gives a Result that converts to false.
        QVERIFY(!m_client->Get("/api/referencedata", m_bearer));
        // A route without a switch answers as usual while the others are switched.
        QCOMPARE(m_client->Get("/api/secondaryrefs", m_bearer)->status, 200);

        // Clear removes every switch, so /api/groups answers normally again.
        m_server->Switches().Clear();
        QCOMPARE(m_client->Get("/api/groups", m_bearer)->status, 200);
    }

    // A switch for one request holds that one only; the next goes through while it waits, and
    // the test sees how many are held.
    void switchForOneRequestHoldsThatOne()
    {
        // stall holds the request; once limits the switch to the first request that matches.
        m_server->Switches().Set("/api/groups", {.stall = true, .once = true});
        // The port and headers are copied into the thread, whose Get blocks until the stall is
        // released.
        std::thread first([port = m_server->Port(), bearer = m_bearer] {
            httplib::Client(Hospital::ServerConfig::Host, port).Get("/api/groups", bearer);
        });
        // QTRY_COMPARE polls until the first request is held, so the second is sent only after
        // that.
        QTRY_COMPARE(m_server->Switches().Stalled(), 1);

        // The second request to the same route goes through while the first is still held.
        QCOMPARE(m_client->Get("/api/groups", m_bearer)->status, 200);
        QCOMPARE(m_server->Switches().Stalled(), 1);
        // Clear releases the held request, letting the thread's Get return so join ends.
        m_server->Switches().Clear();
        first.join();
        QCOMPARE(m_server->Switches().Stalled(), 0);
        // Both requests were journalled, the held one included.
        QCOMPARE(m_server->Journal().Requests().size(), size_t(2));
    }

    void misbehavingSwitchesWorkOnTheConnection()
    {
        // Malformed on purpose: a status made with the letter O, and Content-Length 9 over only
        // two body bytes; hence it is read through Exchange, not the client.
        const std::string malformed = "HTTP/1.1 2OO OK\r\nContent-Length: 9\r\n\r\n12";
        Hospital::RouteSwitch raw;
        raw.rawReply = malformed;
        m_server->Switches().Set("/api/groups", raw);
        Hospital::RouteSwitch reset;
        reset.resetConnection = true;
        m_server->Switches().Set("/api/workitems", reset);
        Hospital::RouteSwitch redirect;
        // Loopback port 1; the client does not follow redirects by default, so the 307 and its
        // Location arrive as sent.
        redirect.location = "http://127.0.0.1:1/elsewhere";
        redirect.status = 307;
        m_server->Switches().Set("/api/referencedata", redirect);

        // The rest of a request after its path: version, Host and the bearer value from m_bearer,
        // closed by the blank line.
        const std::string head = " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + m_bearer.begin()->second + "\r\n\r\n";
        // The raw reply comes back byte for byte, followed by an orderly close.
        QCOMPARE(Exchange(m_server->Port(), "GET /api/groups" + head), std::make_pair(malformed, 0));
        // resetConnection sends nothing, and the read ends in ECONNRESET.
        QCOMPARE(Exchange(m_server->Port(), "GET /api/workitems" + head), std::make_pair(std::string(), int(ECONNRESET)));
        const auto redirected = m_client->Get("/api/referencedata", m_bearer);
        QCOMPARE(redirected->status, 307);
        QCOMPARE(redirected->get_header_value("Location"), redirect.location);
        // Each was recorded once, as it arrived.
        QCOMPARE(m_server->Journal().Requests().size(), size_t(3));
    }

private:
    // Recreated for each test function by init and released by cleanup.
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<HospitalServer> m_server;
    std::unique_ptr<httplib::Client> m_client;
    // The Authorization header with a bearer issued for doctor.
    httplib::Headers m_bearer;
};

// Runs the tests inside a QCoreApplication without GUI.
QTEST_GUILESS_MAIN(TestDataUploadRoutes)
#include "tst_datauploadroutes.moc"
