// SPDX-License-Identifier: MIT
// The pass-through transfer stage under a client, and the library's text lookup.
#include "tests/support/serverfixture.h"

#include "records/patientfile.h"
#include "webapi/fileupload.h"
#include "webapi/localizedtext.h"
#include "webapi/transferprogresshandler.h"

#include <QTest>

using namespace TornelAppsDoctorWebApi;

class TestTransferAndResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gets a fresh fixture and must sign in first, so both the read and the upload below
    // carry the bearer token the journal checks look for.
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        QCOMPARE(m_fixture->SignIn(), 0);
    }
    void cleanup()
    {
        // Destroying the fixture here means the next row's init builds its own, and no journal
        // entries carry over between the two rows.
        m_fixture.reset();
    }

    void handlerForwardsRequestsAndRepliesUnchanged_data()
    {
        QTest::addColumn<bool>("withInner");
        QTest::newRow("sending itself") << false;
        QTest::newRow("over an inner manager") << true;
    }
    // The row "sending itself" gives the handler nullptr. The other row gives it a local manager,
    // declared before the handler so it is destroyed after it.
    void handlerForwardsRequestsAndRepliesUnchanged()
    {
        QFETCH(bool, withInner);
        QNetworkAccessManager inner;
        TransferProgressHandler handler(withInner ? &inner : nullptr);
        const QString url = m_fixture->BaseUrl() + QStringLiteral("api/users/current");
        // The same read without the handler gives the body to compare against, so an equal body
        // shows the handler left the reply as it was.
        const HttpResponse direct = QCoro::waitFor(m_fixture->session->GetHttpClient()->GetAsync(url));

        const HttpResponse read = QCoro::waitFor(m_fixture->session->GetHttpClient(&handler)->GetAsync(url));
        QCOMPARE(read.StatusCode, 200);
        QCOMPARE(read.Body, direct.Body);
        // The last journal entry is the read made through the handler. The rfind(..., 0) == 0 test
        // is a starts-with check on the Authorization header.
        const auto readRequest = m_fixture->server.Journal().Requests().back();
        QVERIFY(readRequest.Header("Authorization").rfind("Bearer ", 0) == 0);
        QCOMPARE(readRequest.Header("Accept"), std::string("application/json"));

        MultipartContent content;
        WebApis::ShareModels::PatientFile photo;
        photo.FileName = QStringLiteral("a.jpg");
        photo.Content = QByteArray("bytes");
        // The upload goes through the same handler. A 201 whose body names a.jpg shows the
        // multipart request reached the route whole.
        FileUpload::AddFile(content, &photo);
        const HttpResponse upload = QCoro::waitFor(m_fixture->session->GetHttpClient(&handler)->PostMultipartAsync(
            m_fixture->BaseUrl() + QStringLiteral("api/patients/1002/files/5"), content));
        QCOMPARE(upload.StatusCode, 201);
        QVERIFY(upload.Body.contains("a.jpg"));
    }

    void textLookup_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("null key") << QString();
        QTest::newRow("missing key") << QStringLiteral("NoSuchText");
    }
    void textLookup()
    {
        QFETCH(QString, key);
        // A null key and an unknown key give the same result: a null QString, from the static
        // lookup and from ProvideValue alike.
        QVERIFY(LocalizedText::Translate(key).isNull());
        QVERIFY(LocalizedText(key).ProvideValue(QVariant()).isNull());
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestTransferAndResources)
#include "tst_transferandresources.moc"
