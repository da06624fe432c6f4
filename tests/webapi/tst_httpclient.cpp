// SPDX-License-Identifier: MIT
// The per-request client over real sockets: statuses, headers, multipart bodies, transport failures.
#include "tests/support/serverfixture.h"

#include "platform/runtime/exceptions.h"

#include <QTest>

#include <thread>

using namespace TornelAppsDoctorWebApi;

// Tests HttpClient against a local server fixture, started fresh for each test by init and dropped
// again in cleanup. The tests cover error statuses, default headers, multipart uploads, the
// inactivity timeout, transport failure and form encoding. Each test blocks on WaitFor until the
// client's task finishes. It then checks either the HttpResponse or what the server recorded in
// its journal or received in a handler. Some handlers are registered per test on the fixture's
// httplib server. cleanup also restores the static inactivity timeout, so a test that shortens it
// does not change the tests after it.
class TestHttpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
    }
    void cleanup()
    {
        m_fixture.reset();
        // SetInactivityTimeout is static, so a value a test sets outlives its client. Restoring
        // the default here keeps the 2-second limit of the slow-upload test from reaching later
        // tests.
        HttpClient::SetInactivityTimeout(HttpClient::DefaultInactivityTimeout);
    }

    void errorStatusIsAResponseNotAFailure()
    {
        HttpClient client;
        const HttpResponse response = WaitFor(client.GetAsync(m_fixture->BaseUrl() + "missing"));
        QCOMPARE(response.StatusCode, 404);
        QCOMPARE(response.ReasonPhrase, QStringLiteral("Not Found"));
        // A 404 comes back as an ordinary response with its status and reason phrase rather than
        // as a thrown exception.
        QVERIFY(!response.IsSuccessStatusCode());
    }

    void defaultHeadersAreSentAndReplaced()
    {
        HttpClient client;
        client.SetDefaultHeader("X-Test", "one");
        // Header names match without regard to case, so this Set replaces the earlier X-Test and
        // only "two" is sent.
        client.SetDefaultHeader("x-test", "two");
        client.AddDefaultHeader("Accept", "application/json");
        // Add appends instead of replacing, so the two Accept values arrive joined by a comma and
        // a space.
        client.AddDefaultHeader("Accept", "text/plain");
        WaitFor(client.GetAsync(m_fixture->BaseUrl() + "api/info"));
        const auto request = m_fixture->server.Journal().Requests().back();
        QCOMPARE(request.Header("X-Test"), std::string("two"));
        QCOMPARE(request.Header("Accept"), std::string("application/json, text/plain"));
    }

    void multipartPartsArriveInOrder()
    {
        std::vector<std::pair<std::string, std::string>> received;
        // The handler fills received on the server's side. The checks below read it only after
        // WaitFor has the reply, when the handler has already run.
        m_fixture->server.Http().Post("/upload", [&](const httplib::Request &request, httplib::Response &response) {
            for (const auto &[name, file] : request.files)
                received.emplace_back(file.filename, file.content);
            response.status = 201;
        });
        MultipartContent content;
        // The explicit length keeps the leading zero byte, where a plain C string would end. Both
        // parts share the field name "file", so only their order tells them apart.
        content.AddFile("file", "a.jpg", QByteArray("\x00\xff", 2));
        content.AddFile("file", "b.jpg", "xyz");
        HttpClient client;
        const HttpResponse response = WaitFor(client.PostMultipartAsync(m_fixture->BaseUrl() + "upload", content));
        QCOMPARE(response.StatusCode, 201);
        QCOMPARE(received.size(), size_t(2));
        QCOMPARE(received[0].first, std::string("a.jpg"));
        QCOMPARE(received[0].second, std::string("\x00\xff", 2));
        QCOMPARE(received[1].second, std::string("xyz"));
    }

    // Only a pause with no byte moving ends a request: an upload that keeps moving outlasts
    // the inactivity timeout several times over. (The server reads about 10 MB/s; the
    // client's socket takes more every fraction of a second.)
    void slowButMovingUploadIsNotCut()
    {
        HttpClient::SetInactivityTimeout(std::chrono::seconds(2));
        // 48 MiB is about 50 MB. At the rate the comment above gives, that takes roughly 5 s to
        // read, about two and a half times the 2-second timeout.
        constexpr qsizetype Size = 48 * 1024 * 1024;
        m_fixture->server.Http().Post("/slow", [](const httplib::Request &, httplib::Response &response,
                                                  const httplib::ContentReader &read) {
            size_t received = 0;
            read([](const httplib::MultipartFormData &) { return true; },
                 [&](const char *, size_t length) {
                     received += length;
                     std::this_thread::sleep_for(std::chrono::microseconds(400));
                     return true;
                 });
            response.status = 201;
            response.set_content(std::to_string(received), "text/plain");
        });
        MultipartContent content;
        content.AddFile("file", "long.wav", QByteArray(Size, 'a'));
        const HttpResponse response = WaitFor(HttpClient().PostMultipartAsync(m_fixture->BaseUrl() + "slow", content));
        QCOMPARE(response.StatusCode, 201);
        // The server counts only the bytes of the part's content, so the reply equals Size only if
        // the whole file arrived.
        QCOMPARE(response.Body.toLongLong(), Size);
    }

    void noReplyIsAnHttpRequestFailure()
    {
        // The address is read while the server still runs. After Stop nothing answers there, so
        // the post gets no reply and must throw.
        const QString address = m_fixture->BaseUrl();
        m_fixture->server.Stop();
        HttpClient client;
        QVERIFY_THROWS_EXCEPTION(Runtime::HttpRequestException, WaitFor(client.PostEmptyAsync(address + "x")));
    }

    void formEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // "a b+c" shows why both rules are needed: the space becomes '+', so a literal '+' must
        // become %2B to stay distinguishable.
        QTest::newRow("space and plus") << "a b+c" << QByteArray("a+b%2Bc");
        QTest::newRow("reserved") << "&=/?%" << QByteArray("%26%3D%2F%3F%25");
        QTest::newRow("non-ASCII") << QString::fromUtf8("ü") << QByteArray("%C3%BC");
    }
    void formEncoding()
    {
        QFETCH(QString, text);
        QTEST(HttpClient::FormEncode(text), "encoded");
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_httpclient.moc"
