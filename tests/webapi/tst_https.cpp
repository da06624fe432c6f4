// SPDX-License-Identifier: MIT
// The client over https against certificates made for the test: a certificate it cannot
// trust is refused before the request is sent; one from the trusted test CA serves.
#include "tests/support/serverfixture.h"
#include "tests/support/testcertificates.h"

#include "platform/runtime/exceptions.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QSslConfiguration>
#include <QTest>

using namespace TornelAppsDoctorWebApi;

class TestHttps : public QObject
{
    Q_OBJECT

    Hospital::ServerConfig WithCertificate(const QString &leaf) const
    {
        Hospital::ServerConfig config;
        config.certificateFile = m_certificates.CertificateFile(leaf).toStdString();
        config.privateKeyFile = m_certificates.KeyFile(leaf).toStdString();
        return config;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_certificates.valid);
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(m_certificates.CaFile());
        QSslConfiguration::setDefaultConfiguration(trusted);
    }

    void untrustedCertificateRefusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::newRow("self-signed") << "selfsigned";
        QTest::newRow("from the trusted CA, for another host") << "otherhost";
    }
    void untrustedCertificateRefusedBeforeAnyRequest()
    {
        QFETCH(QString, leaf);
        ServerFixture fixture(WithCertificate(leaf));
        QVERIFY(fixture.started);
        QVERIFY(fixture.BaseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
        fixture.RecordRemoteLog();

        // The password would travel in the sign-in's body, and the connection test needs none.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, fixture.SignIn());
        QVERIFY(!fixture.session->IsAuthenticated());
        // The doctor reads what failed, not the TLS library's text.
        try {
            WaitFor(fixture.session->TestServerAsync(fixture.BaseUrl()));
            QFAIL("The connection test went through.");
        } catch (const Runtime::HttpRequestException &failure) {
            QCOMPARE(failure.Message(), QString::fromLatin1(HttpClient::TlsFailureText));
        }
        QVERIFY(fixture.server.Journal().Requests().empty());
    }

    void trustedCertificateServesSignInReadAndUpload()
    {
        ServerFixture fixture(WithCertificate(QStringLiteral("localhost")));
        QVERIFY(fixture.started);
        const auto log = fixture.RecordRemoteLog();

        QCOMPARE(fixture.SignIn(), 0);
        const auto user = QCoro::waitFor(UserInfoService().GetUserInfoAsync());
        QVERIFY(user);
        auto dictation = std::make_shared<WorkItem>();
        dictation->FileName = QStringLiteral("dictation.wav");
        dictation->Content = QByteArray("RIFF....WAVE");
        dictation->Number2 = 502;
        dictation->ReferenceItemId = 3;
        QVERIFY(QCoro::waitFor(PatientDataService().UploadWorkItemAsync(dictation)));
        QVERIFY(log->entries.isEmpty());
        QCOMPARE(fixture.server.Journal().Requests().size(), size_t(3));
    }

private:
    TestCertificates m_certificates;
};

QTEST_GUILESS_MAIN(TestHttps)
#include "tst_https.moc"
