// SPDX-License-Identifier: MIT
// The client over https against certificates made for the test: a certificate it cannot
// trust is refused before the request is sent, and the failure names why; one from the
// trusted test CA serves.
#include "tests/support/serverfixture.h"
#include "tests/support/testcertificates.h"

#include "platform/runtime/exceptions.h"
#include "webapi/patientdataservice.h"
#include "webapi/tlsfailure.h"
#include "webapi/userinfoservice.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTest>

using namespace TornelAppsDoctorWebApi;

// Checks the https client against certificates made for the test; the macro lets TlsFailure serve
// as a data column. initTestCase adds the test CA to the process-wide SSL defaults once, before
// any test runs. The refusal test starts one fixture per leaf certificate and expects two things:
// the sign-in and the connection test fail with the same fixed message for the expected reason,
// and no request reaches the server. reasonOfCertificateErrors feeds bare error kinds to
// TlsFailureOf to pin down which reason wins. The last test shows that a properly issued
// certificate carries sign-in, a read and an upload with nothing logged.
Q_DECLARE_METATYPE(TlsFailure)

class TestHttps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The certificates are generated when the test object is made; without them no fixture
        // here could start.
        QVERIFY(m_certificates.valid);
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(m_certificates.CaFile());
        // The default configuration applies process-wide, so every connection made later in this
        // run trusts the test CA.
        QSslConfiguration::setDefaultConfiguration(trusted);
    }

    void untrustedCertificateRefusedBeforeAnyRequest_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<TlsFailure>("reason");
        QTest::newRow("from the trusted CA, for another host") << "otherhost" << TlsFailure::OtherHost;
        QTest::newRow("from the trusted CA, expired") << "expired" << TlsFailure::Expired;
        QTest::newRow("self-signed") << "selfsigned" << TlsFailure::SelfSigned;
        QTest::newRow("from a CA not trusted") << "untrusted" << TlsFailure::UntrustedIssuer;
    }
    void untrustedCertificateRefusedBeforeAnyRequest()
    {
        QFETCH(QString, leaf);
        QFETCH(TlsFailure, reason);
        ServerFixture fixture(m_certificates.ServerConfig(leaf));
        QVERIFY(fixture.started);
        // Confirms the fixture really serves https on the loopback address, so the refusal below
        // comes from TLS and not from plain http.
        QVERIFY(fixture.BaseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
        fixture.RecordRemoteLog();

        // The password would travel in the sign-in's body, and the connection test needs none.
        try {
            fixture.SignIn();
            QFAIL("The sign-in went through.");
        } catch (const Runtime::Exception &failure) {
            // The sign-in fails with the fixed message for the expected reason, the same text the
            // connection test must give below.
            QCOMPARE(failure.Message(), TlsFailureMessage(reason));
        }
        // A refused sign-in must leave the session unauthenticated.
        QVERIFY(!fixture.session->IsAuthenticated());
        // The doctor reads what failed and why, not the TLS library's text.
        try {
            WaitFor(fixture.session->TestServerAsync(fixture.BaseUrl()));
            QFAIL("The connection test went through.");
        } catch (const Runtime::HttpRequestException &failure) {
            QCOMPARE(failure.Message(), TlsFailureMessage(reason));
            // The message maps back to the same reason, so callers can recover the kind of failure
            // from the text alone.
            QCOMPARE(TlsFailureOfMessage(failure.Message()), reason);
        }
        // An empty journal shows that neither call reached the server's HTTP layer, because the
        // handshake failed before any request was written.
        QVERIFY(fixture.server.Journal().Requests().empty());
    }

    // Of several faults the one named is the first the user can act on; a fault of no
    // named kind reads as unverified.
    void reasonOfCertificateErrors_data()
    {
        QTest::addColumn<QList<QSslError::SslError>>("errors");
        QTest::addColumn<TlsFailure>("reason");
        using E = QSslError;
        QTest::newRow("none") << QList<E::SslError>{} << TlsFailure::Unverified;
        QTest::newRow("revoked") << QList{E::CertificateRevoked} << TlsFailure::Unverified;
        QTest::newRow("not yet valid") << QList{E::CertificateNotYetValid} << TlsFailure::Unverified;
        QTest::newRow("root not trusted") << QList{E::SelfSignedCertificateInChain} << TlsFailure::UntrustedIssuer;
        QTest::newRow("issuer unknown, first not verified")
            << QList{E::UnableToGetLocalIssuerCertificate, E::UnableToVerifyFirstCertificate}
            << TlsFailure::UntrustedIssuer;
        // These rows show the precedence between reasons. Self-signed plus host mismatch gives
        // OtherHost. Self-signed plus expired gives Expired. Revoked plus an unknown issuer gives
        // UntrustedIssuer. Revoked or not-yet-valid alone fall to Unverified, as does an empty
        // list.
        QTest::newRow("self-signed for another host") << QList{E::SelfSignedCertificate, E::HostNameMismatch}
                                                      << TlsFailure::OtherHost;
        QTest::newRow("expired and self-signed") << QList{E::SelfSignedCertificate, E::CertificateExpired}
                                                 << TlsFailure::Expired;
        QTest::newRow("revoked and from an unknown issuer")
            << QList{E::CertificateRevoked, E::UnableToGetIssuerCertificate} << TlsFailure::UntrustedIssuer;
    }
    void reasonOfCertificateErrors()
    {
        QFETCH(QList<QSslError::SslError>, errors);
        QFETCH(TlsFailure, reason);
        QList<QSslError> sslErrors;
        for (const QSslError::SslError error : errors)
            sslErrors.append(QSslError(error, QSslCertificate()));
        QCOMPARE(TlsFailureOf(sslErrors), reason);
    }

    void trustedCertificateServesSignInReadAndUpload()
    {
        ServerFixture fixture(m_certificates.ServerConfig(QStringLiteral("localhost")));
        QVERIFY(fixture.started);
        const auto log = fixture.RecordRemoteLog();

        QCOMPARE(fixture.SignIn(), 0);
        // The service is built with no arguments; the test expects it to read as the user the
        // fixture has just signed in.
        const auto user = QCoro::waitFor(UserInfoService().GetUserInfoAsync());
        QVERIFY(user);
        auto dictation = std::make_shared<WorkItem>();
        dictation->FileName = QStringLiteral("dictation.wav");
        dictation->Content = QByteArray("RIFF....WAVE");
        dictation->Number2 = 502;
        dictation->ReferenceItemId = 3;
        // Both sides are cast to int so QCOMPARE compares plain values.
        QCOMPARE(int(QCoro::waitFor(PatientDataService().UploadWorkItemAsync(dictation, UploadProgress())).outcome),
                 int(SendOutcome::Taken));
        QVERIFY(log->entries.isEmpty());
        // Three requests in all: the sign-in, the user-info read and the upload.
        QCOMPARE(fixture.server.Journal().Requests().size(), size_t(3));
    }

private:
    TestCertificates m_certificates;
};

QTEST_GUILESS_MAIN(TestHttps)
#include "tst_https.moc"
