// SPDX-License-Identifier: MIT
#include "app/settingskeys.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/apptext.h"
#include "core/applicationcontext.h"
#include "tests/app/appfixture.h"
#include "tests/app/recordingpagenavigation.h"
#include "tests/support/testcertificates.h"
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/settingsstore.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::SettingsViewModel;
using WebApis::ShareModels::ServerInfo;

namespace {
// Tests the settings page's test-and-save of the server address against the fixture's loopback
// hospital server. Each run sets an address, executes TestAndSaveCommand and waits until IsBusy
// clears. It then checks the status rows, the address kept in SettingsStore, ApiConfig's base URL,
// toasts, the session and the server's request journal. init stores the fixture address before
// every test, so each test starts from a known stored value. HeldServer keeps a connection test in
// flight until the test answers it, so a run can be left or overtaken first.
const QColor Transparent(0, 0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Warning(0xFF, 0xA5, 0x00);

// Reads the key that Store writes. With no address stored it compares equal to an empty QString,
// as failedRunsStoreNothing expects.
QString Stored()
{
    return XLibraryToolsIOS::SettingsStore().GetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey));
}

void Store(const QString &address)
{
    XLibraryToolsIOS::SettingsStore store;
    const QString key = QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey);
    // A null string removes the key, which is how a test starts with no address stored. An empty
    // but non-null string would be stored as it is.
    if (address.isNull())
        store.RemoveSetting(key);
    else
        store.SetSetting(key, address);
}

/// A server whose connection test is answered only when the test says so: the answer to a
/// test that the doctor left, or chose again after, arrives when the test wants it.
class HeldServer : public QObject
{
public:
    HeldServer()
    {
        // No port is given, so the system picks a free one; Address reads it back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection and appends the bytes of all of them to the one
            // m_request buffer. m_socket keeps the last socket, and Answer writes to that one.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_socket = socket;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_request += socket->readAll(); });
            }
        });
    }

    QString Address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    // A request counts as arrived once the blank line that ends the HTTP headers is buffered; no
    // body is waited for.
    bool RequestArrived() const { return m_request.contains("\r\n\r\n"); }
    /// The server's information, or a 500 without it.
    void Answer(bool succeeds)
    {
        // Call only after a connection came in, since m_socket is null before that. Content-Length
        // is set to the body size, 0 for the 500, so the client knows where the reply ends.
        // Connection: close and disconnectFromHost then end the connection.
        const QByteArray body = succeeds ? QByteArrayLiteral(R"({"label":"Held ward","version":"4.2",)"
                                                             R"("versionDetail":"held","secondVersion":"1.0",)"
                                                             R"("secondVersionDetail":"db"})")
                                         : QByteArray();
        m_socket->write((succeeds ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 500 Internal Server Error\r\n")
                        + QByteArrayLiteral("Content-Type: application/json\r\nConnection: close\r\nContent-Length: ")
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        m_socket->disconnectFromHost();
    }

private:
    QTcpServer m_server;
    // Created by nextPendingConnection as a child of m_server, which owns it.
    QTcpSocket *m_socket = nullptr;
    QByteArray m_request;
};

// The first four status rows, in order; the fifth is checked on its own where needed.
struct Rows
{
    QList<QColor> colors;
    QStringList texts;
};

Rows RowsOf(const SettingsViewModel &vm)
{
    return {{vm.StatusColor1(), vm.StatusColor2(), vm.StatusColor3(), vm.StatusColor4()},
            {vm.StatusText1(), vm.StatusText2(), vm.StatusText3(), vm.StatusText4()}};
}

// VersionDetail and SecondVersionDetail are fixed, which is why the expected texts read e.g.
// "Version: 3.1 - detail" and "DB version: 1.0 - db".
ServerInfo Info(QString version, QString secondVersion, QString label)
{
    ServerInfo info;
    info.Version = std::move(version);
    info.VersionDetail = QStringLiteral("detail");
    info.SecondVersion = std::move(secondVersion);
    info.SecondVersionDetail = QStringLiteral("db");
    info.Label = std::move(label);
    return info;
}
} // namespace

// Lets ServerInfo be a data column in partialRecords_data.
Q_DECLARE_METATYPE(ServerInfo)

class TestSettingsViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Provides the test CA file and a server configuration for each leaf certificate named by
    // refusedCertificateSaysWhy.
    TestCertificates m_certificates;

    // Runs the test-and-save command for `address` and waits for its end.
    void TestAndSave(SettingsViewModel &viewModel, const QString &address)
    {
        viewModel.SetServerAddress(address);
        viewModel.TestAndSaveCommand()->Execute({});
        // QTRY_VERIFY spins the event loop until the run ends or the default timeout passes.
        QTRY_VERIFY(!viewModel.IsBusy());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        QVERIFY(m_certificates.valid);
        // Adds the test CA to the default configuration for every later TLS connection. A refusal
        // in refusedCertificateSaysWhy therefore comes from the leaf each row picks, not from a
        // missing CA.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(m_certificates.CaFile());
        QSslConfiguration::setDefaultConfiguration(trusted);
    }
    void init()
    {
        m_app->Reset();
        // Every test starts with the fixture's address stored; tests that need another one
        // overwrite it afterwards.
        Store(m_app->BaseUrl());
    }
    void cleanupTestCase() { m_app.reset(); }

    void appearingShowsDeviceAndCurrentAddress()
    {
        SettingsViewModel viewModel;
        // Differs from the stored address, so the check below shows that OnAppearing shows the URL
        // in use, not the stored one.
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://in-use.example/"));
        viewModel.OnAppearing();
        QCOMPARE(viewModel.DeviceIdText(), QStringLiteral("Device ID: ") + XLibraryToolsIOS::DeviceInfo().GetDeviceId());
        QCOMPARE(viewModel.ServerAddress(), QStringLiteral("http://in-use.example/"));
    }

    void storedAddressTestedAgain()
    {
        SettingsViewModel viewModel;
        // Read before the run, which must leave the fifth row as it was.
        const QColor untouched = viewModel.StatusColor5();
        TestAndSave(viewModel, m_app->BaseUrl());

        const Rows rows = RowsOf(viewModel);
        QCOMPARE(rows.colors, (QList<QColor>{Green, Green, Green, Green}));
        QCOMPARE(rows.texts, (QStringList{AppText("ConnectionOk"), "Version: 4.2.0 - loopback test server",
                                          "DB version: 1.0 - demo database", "Name: Tornel demo hospital"}));
        // No toast, because the address tested is already the stored one.
        QVERIFY(m_app->toasts.toasts.isEmpty());
        QCOMPARE(Stored(), m_app->BaseUrl());
        QCOMPARE(viewModel.StatusColor5(), untouched);
    }

    void newAddressSavedAfterTest()
    {
        Store(QStringLiteral("http://old.example/"));
        // The store and the client both point elsewhere first, so the check below shows that one
        // success moves both and gives one success toast.
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://old.example/"));
        SettingsViewModel viewModel;
        TestAndSave(viewModel, m_app->BaseUrl());

        QCOMPARE(viewModel.StatusColor1(), Green);
        QCOMPARE(Stored(), m_app->BaseUrl());
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), m_app->BaseUrl());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, SuccessToast);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("AddressSaved"));
    }

    // Every test that got no server information says so the same way: "Connection failed" in
    // the first row, why where that is known, and the not-saved toast for an address other
    // than the stored one. The client goes back to the stored address.
    void failedTestSaysSo_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("storedAddress");
        QTest::addColumn<QString>("reason");
        const QString reset =
            QStringLiteral("The connection failed before the whole reply arrived; the request is not sent again.");
        // The server answers 404 below an unknown folder.
        QTest::newRow("answers 404") << "404" << false << QString();
        QTest::newRow("answers 500") << "500" << false << QString();
        QTest::newRow("connection reset") << "reset" << false << reset;
        QTest::newRow("answers 500, the stored address") << "500" << true << QString();
        QTest::newRow("connection reset, the stored address") << "reset" << true << reset;
    }
    void failedTestSaysSo()
    {
        QFETCH(QString, fault);
        QFETCH(bool, storedAddress);
        QFETCH(QString, reason);
        QString address = m_app->BaseUrl();
        // Picks the fault: 404 by asking below an unknown folder, 500 by failing the info route,
        // or a connection reset by a server switch.
        if (fault == QLatin1String("404"))
            address += QStringLiteral("missing/");
        else if (fault == QLatin1String("500"))
            m_app->FailRoute("/api/info");
        else
            m_app->server.Switches().Set("/api/info", {.resetConnection = true});
        // Unless the row tests the stored address, the stored value is replaced so that the
        // address tried is a new one.
        if (!storedAddress)
            Store(QStringLiteral("http://old.example/"));
        // Neither the stored address nor the one tried, so the check below shows that the client
        // returns to the stored address, not to what it used before.
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://elsewhere.example/"));
        SettingsViewModel viewModel;
        TestAndSave(viewModel, address);

        QCOMPARE(viewModel.StatusColor1(), Red);
        QCOMPARE(viewModel.StatusText1(),
                 reason.isNull() ? AppText("ConnectFailed") : AppText("ConnectFailed") + QLatin1Char('\n') + reason);
        QCOMPARE(viewModel.StatusColor2(), Transparent);
        if (storedAddress) {
            QVERIFY(m_app->toasts.toasts.isEmpty());
        } else {
            QCOMPARE(m_app->toasts.toasts.size(), 1);
            QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("AddressNotSaved"));
        }
        // The store and the client must agree on the fixture address for stored-address rows, and
        // on the old address otherwise.
        const QString stored = storedAddress ? m_app->BaseUrl() : QStringLiteral("http://old.example/");
        QCOMPARE(Stored(), stored);
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), stored);
    }

    // A test that failed shows its outcome on this page, often within a millisecond: the
    // page's input is held, so that the second tap of a double tap does not test again. A test
    // that succeeded holds nothing.
    void failedTestHoldsInput_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("held");
        // A null fault takes no branch below: the stored fixture address is tested and succeeds.
        QTest::newRow("answered, stored address") << QString() << false;
        QTest::newRow("answered, new address saved") << "new" << false;
        QTest::newRow("answers 500") << "500" << true;
        QTest::newRow("connection refused") << "refused" << true;
    }
    void failedTestHoldsInput()
    {
        QFETCH(QString, fault);
        QFETCH(bool, held);
        QString address = m_app->BaseUrl();
        if (fault == QLatin1String("new")) {
            Store(QStringLiteral("http://old.example/"));
        } else if (fault == QLatin1String("500")) {
            m_app->FailRoute("/api/info");
        } else if (fault == QLatin1String("refused")) {
            // A port that was free a moment ago, closed again: connections to it are refused.
            QTcpServer probe;
            // The probe only borrows a free port; once closed, connecting to it is refused.
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            address = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
            probe.close();
        }
        SettingsViewModel viewModel;
        // Records how often the page asked to hold its input.
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        viewModel.SetNavigation(navigation);
        TestAndSave(viewModel, address);

        QCOMPARE(viewModel.StatusColor1(), held ? Red : Green);
        // A failure holds the input exactly once; a success never does.
        QCOMPARE(navigation->inputHolds, held ? 1 : 0);
    }

    // An address is taken with or without its final '/' and stored with one; anything else
    // is refused with a message before any request.
    void addressForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // The base ends with '/', so chopped(1) gives the same address without it.
        const QString base = m_app->BaseUrl();
        QTest::newRow("with the final slash") << base << true;
        QTest::newRow("without it") << base.chopped(1) << true;
        QTest::newRow("spaces around") << "  " + base.chopped(1) + " " << true;
        // mid from the first ':' keeps everything after the scheme, so only the scheme's spelling
        // changes.
        QTest::newRow("scheme in capitals") << "HTTP" + base.mid(base.indexOf(u':')) << true;
        QTest::newRow("scheme in capitals, no final slash") << "Http" + base.mid(base.indexOf(u':')).chopped(1) << true;
        QTest::newRow("no host") << "http://" << false;
        // Skips past "//", leaving the host and path without a scheme.
        QTest::newRow("no scheme") << base.mid(base.indexOf(u"//") + 2) << false;
        QTest::newRow("another scheme") << "ftp" + base.mid(base.indexOf(u':')) << false;
        QTest::newRow("a query") << base + "?x=1" << false;
        QTest::newRow("a fragment") << base + "#top" << false;
        QTest::newRow("user info") << "http://doctor@" + base.mid(base.indexOf(u"//") + 2) << false;
        QTest::newRow("empty") << "" << false;
    }
    void addressForms()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // A stored address other than the one typed, so an accepted row must replace it and a
        // refused row must leave it.
        Store(QStringLiteral("http://old.example/"));
        SettingsViewModel viewModel;
        // Cleared so that refused rows can show that no request was sent at all.
        m_app->server.Journal().Clear();
        TestAndSave(viewModel, typed);

        if (accepted) {
            QCOMPARE(viewModel.StatusColor1(), Green);
            QCOMPARE(Stored(), m_app->BaseUrl());
            // The typed form is shown back in its stored form, with the final '/'.
            QCOMPARE(viewModel.ServerAddress(), m_app->BaseUrl());
            QCOMPARE(m_app->Reads("/api/info"), QStringList{"/api/info"});
        } else {
            QCOMPARE(viewModel.StatusColor1(), Red);
            QCOMPARE(viewModel.StatusText1(), QStringLiteral("Enter an address such as https://server/ (http or https)"));
            QCOMPARE(Stored(), QStringLiteral("http://old.example/"));
            QVERIFY(m_app->server.Journal().Requests().empty());
            QVERIFY(m_app->toasts.toasts.isEmpty());
        }
    }

    // A double tap tests once and says so once.
    void oneTestAtATime()
    {
        Store(QStringLiteral("http://old.example/"));
        // Delays the reply 300 ms, so the second Execute arrives while the first run is still
        // busy.
        m_app->server.Switches().Set("/api/info", {.delay = std::chrono::milliseconds(300)});
        m_app->server.Journal().Clear();
        SettingsViewModel viewModel;
        viewModel.SetServerAddress(m_app->BaseUrl());

        viewModel.TestAndSaveCommand()->Execute({});
        viewModel.TestAndSaveCommand()->Execute({});
        // Waits for the single toast first, then for the run to end, so a second toast would show
        // up in the count checked below.
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->toasts.toasts.first().message, AppText("AddressSaved"));
        QCOMPARE(m_app->Reads("/api/info").size(), 1);
    }

    // A token belongs to the server that issued it: saving another server's address ends the
    // sign-in, said so to the sign-in pages, and the other server never sees the token.
    void newServerEndsTheSignIn()
    {
        // Sign-in and loaded reference data give the server change something to end and clear.
        QCOMPARE(m_app->SignIn(), 0);
        auto &context = QoAppMobile::Core::ApplicationContext::Instance();
        QCoro::waitFor(context.LoadReferenceDataAsync());
        QVERIFY(context.ReferenceData());
        Hospital::HospitalServer second;
        QVERIFY(second.Start());
        const QString secondAddress = QString::fromStdString(second.BaseUrl());
        // The page gets the session, which is what lets saving another server end the sign-in.
        SettingsViewModel viewModel(m_app->session);
        QSignalSpy ended(m_app->session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded);
        TestAndSave(viewModel, secondAddress);

        QCOMPARE(ended.count(), 1);
        QCOMPARE(Stored(), secondAddress);
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), secondAddress);
        QVERIFY(!m_app->session->IsAuthenticated());
        // Besides the lost authentication, the session also gives out no HTTP client.
        QVERIFY(!m_app->session->GetHttpClient());
        // The first server's reference items went with it; the read from the second fails
        // without a sign-in and leaves nothing either.
        QVERIFY(!context.ReferenceData());
        QCoro::waitFor(context.LoadReferenceDataAsync());
        QVERIFY(!context.ReferenceData());
        // Reads now go nowhere with a token; the token is gone for good, also for the first server.
        QCoro::waitFor(TornelAppsDoctorWebApi::PatientDataService().GetReferenceDataAsync());
        QCoro::waitFor(TornelAppsDoctorWebApi::UserInfoService().GetUserInfoAsync());
        for (const auto &request : second.Journal().Requests())
            QVERIFY2(request.Header("Authorization").empty(), request.path.c_str());
        // Pointing back at the first server does not bring the sign-in back.
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(m_app->BaseUrl());
        QVERIFY(!m_app->session->IsAuthenticated());
    }

    // Saving the address that is already stored, however it is spelt, changes nothing, the
    // sign-in included.
    void sameServerKeepsTheSignIn_data()
    {
        QTest::addColumn<QString>("typed");
        const QString base = m_app->BaseUrl();
        QTest::newRow("without the final slash") << base.chopped(1);
        QTest::newRow("scheme in capitals") << "HTTP" + base.mid(base.indexOf(u':'));
    }
    void sameServerKeepsTheSignIn()
    {
        QFETCH(QString, typed);
        QCOMPARE(m_app->SignIn(), 0);
        SettingsViewModel viewModel(m_app->session);
        QSignalSpy ended(m_app->session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded);
        // Both spellings normalise to the stored fixture address, so nothing is treated as a new
        // server.
        TestAndSave(viewModel, typed);

        QCOMPARE(viewModel.StatusColor1(), Green);
        QCOMPARE(viewModel.ServerAddress(), m_app->BaseUrl());
        QVERIFY(m_app->toasts.toasts.isEmpty());
        QCOMPARE(Stored(), m_app->BaseUrl());
        QVERIFY(m_app->session->IsAuthenticated());
        QCOMPARE(ended.count(), 0);
    }

    void failedRunsStoreNothing_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("storedBefore");
        QTest::newRow("server unreachable") << "closed" << true;
        QTest::newRow("no address stored") << "server" << false;
    }
    void failedRunsStoreNothing()
    {
        QFETCH(QString, address);
        QFETCH(bool, storedBefore);
        // A null string removes the key, so the run starts with no address stored.
        if (!storedBefore)
            Store(QString());
        if (address == QLatin1String("closed")) {
            // The probe is destroyed at the end of this block, which closes its port; connecting
            // to the address is then refused.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            address = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
        } else {
            address = m_app->BaseUrl();
        }
        SettingsViewModel viewModel;
        TestAndSave(viewModel, address);

        QCOMPARE(viewModel.StatusColor1(), Red);
        QVERIFY(!viewModel.StatusText1().isEmpty());
        // A failed run logs exactly one error entry.
        QCOMPARE(m_app->ErrorEntries().size(), 1);
        QCOMPARE(Stored(), storedBefore ? m_app->BaseUrl() : QString());
        // After a failure the client uses exactly what is stored, which is empty in the row with
        // no address stored.
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), Stored());
    }

    // A server whose certificate is refused: the first row says why, in the doctor's
    // language, and the address is not stored.
    void refusedCertificateSaysWhy_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const QString en = QStringLiteral("No secure connection could be made: ");
        const QString de = QStringLiteral("Keine sichere Verbindung möglich: ");
        QTest::newRow("another host") << "otherhost" << "en_GB"
                                      << en + "the server's certificate was issued for another host name.";
        QTest::newRow("expired") << "expired" << "en_GB" << en + "the server's certificate has expired.";
        QTest::newRow("self-signed") << "selfsigned" << "en_GB" << en + "the server's certificate is self-signed.";
        QTest::newRow("issuer not trusted") << "untrusted" << "en_GB"
                                            << en + "the issuer of the server's certificate is not trusted.";
        QTest::newRow("another host, German")
            << "otherhost" << "de_AT" << de + "Das Zertifikat des Servers wurde für einen anderen Hostnamen ausgestellt.";
        QTest::newRow("expired, German") << "expired" << "de_AT" << de + "Das Zertifikat des Servers ist abgelaufen.";
        QTest::newRow("self-signed, German") << "selfsigned" << "de_AT"
                                            << de + "Das Zertifikat des Servers ist selbstsigniert.";
        QTest::newRow("issuer not trusted, German")
            << "untrusted" << "de_AT" << de + "Der Aussteller des Serverzertifikats ist nicht vertrauenswürdig.";
    }
    void refusedCertificateSaysWhy()
    {
        QFETCH(QString, leaf);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // Serves TLS with the leaf certificate the row names; init still has the fixture address
        // stored.
        Hospital::HospitalServer secure(m_certificates.ServerConfig(leaf));
        QVERIFY(secure.Start());
        // The guard restores the locale even when a failing QCOMPARE returns early.
        const auto restoreLocale = qScopeGuard([previous = QLocale()] { QLocale::setDefault(previous); });
        QLocale::setDefault(QLocale(locale));
        SettingsViewModel viewModel;
        TestAndSave(viewModel, QString::fromStdString(secure.BaseUrl()));

        QCOMPARE(viewModel.StatusColor1(), Red);
        QCOMPARE(viewModel.StatusText1(), AppText("ConnectFailed") + QLatin1Char('\n') + text);
        QCOMPARE(Stored(), m_app->BaseUrl());
        // The certificate is refused before any HTTP request is sent, so the secure server logs
        // none.
        QVERIFY(secure.Journal().Requests().empty());
    }

    void partialRecords_data()
    {
        QTest::addColumn<ServerInfo>("info");
        QTest::addColumn<QList<QColor>>("colors");
        QTest::addColumn<QStringList>("texts");
        const QString ok = AppText("ConnectionOk");
        QTest::newRow("second version on an old server")
            << Info("3.1", "1.0", "Ward") << QList<QColor>{Green, Green, Green, Green}
            << QStringList{ok, "Version: 3.1 - detail", "DB version: 1.0 - db", "Name: Ward"};
        // An old server without a second version gets a warning colour, and its empty version
        // stays in the text. A current server without one gets red and "No DB version".
        QTest::newRow("no second version, old server")
            << Info("3.9", "", "Ward") << QList<QColor>{Green, Green, Warning, Green}
            << QStringList{ok, "Version: 3.9 - detail", "DB version:  - db", "Name: Ward"};
        QTest::newRow("no second version, current server")
            << Info("4.0", "", "Ward") << QList<QColor>{Green, Green, Red, Green}
            << QStringList{ok, "Version: 4.0 - detail", "No DB version", "Name: Ward"};
        QTest::newRow("no version, second version")
            << Info("", "1.0", "Ward") << QList<QColor>{Green, Red, Green, Green}
            << QStringList{ok, "No version", "DB version: 1.0 - db", "Name: Ward"};
        QTest::newRow("no label")
            << Info("4.2", "1.0", "") << QList<QColor>{Green, Green, Green, Red}
            << QStringList{ok, "Version: 4.2 - detail", "DB version: 1.0 - db", "No name"};
        // An empty version cannot be read by the version rule, so the first row shows the rule's
        // message and the last two rows stay blank.
        QTest::newRow("neither version: the rule cannot read it")
            << Info("", "", "Ward") << QList<QColor>{Red, Red, Transparent, Transparent}
            << QStringList{"The version \"\" has no major number.", "No version", "", ""};
    }
    void partialRecords()
    {
        QFETCH(ServerInfo, info);
        QFETCH(QList<QColor>, colors);
        QFETCH(QStringList, texts);
        // The scripted session returns the row's server information, so no request is sent.
        auto session = std::make_shared<ScriptedSession>();
        session->serverInfo = info;
        SettingsViewModel viewModel(session);
        // A new address, so a run that fails before the save leaves the store as it was.
        TestAndSave(viewModel, QStringLiteral("http://partial.example/"));

        const Rows rows = RowsOf(viewModel);
        QCOMPARE(rows.colors, colors);
        QCOMPARE(rows.texts, texts);
        // A green first row means the run reached the save, so the new address must be stored;
        // otherwise the fixture address stays.
        const bool saved = colors.first() == Green;
        QCOMPARE(Stored(), saved ? QStringLiteral("http://partial.example/") : m_app->BaseUrl());
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), Stored());
    }

    // The address in use is the last one the doctor chose on a page in front of them: a test
    // whose page was left, or that a newer test overtook, stores nothing, ends no sign-in and
    // says nothing when its answer comes, whatever the answer.
    void lateAnswerActsOnNothing_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("answers");
        QTest::newRow("left, then answered") << true << true;
        QTest::newRow("left, then failed") << true << false;
        QTest::newRow("overtaken, then answered") << false << true;
        QTest::newRow("overtaken, then failed") << false << false;
    }
    void lateAnswerActsOnNothing()
    {
        QFETCH(bool, left);
        QFETCH(bool, answers);
        QCOMPARE(m_app->SignIn(), 0);
        QSignalSpy ended(m_app->session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded);
        HeldServer slow;
        // Kept on the heap so the left rows can delete the page while its test is in flight. After
        // delete, first is set to nullptr, so the guard's later delete does nothing.
        auto *first = new SettingsViewModel(m_app->session);
        const auto deleteFirst = qScopeGuard([&first] { delete first; });
        first->SetServerAddress(slow.Address());
        first->TestAndSaveCommand()->Execute({});
        // Waits until the test request's headers are buffered, so the run is in flight before the
        // page is left or overtaken.
        QTRY_VERIFY(slow.RequestArrived());

        if (left) {
            delete first;
            first = nullptr;
        } else {
            // A newer test on another page, of the address in use: nothing to store.
            SettingsViewModel newer(m_app->session);
            // The fixture address is already stored, so this newer test succeeds without storing
            // anything or ending the sign-in.
            TestAndSave(newer, m_app->BaseUrl());
            QCOMPARE(newer.StatusColor1(), Green);
        }
        slow.Answer(answers);
        // The late answer shows up as an info entry in the remote log that names the held server's
        // address; waiting for it ensures the answer was handled before the checks below.
        const auto dropped = [this, &slow] {
            for (const auto &entry : m_app->remoteLog->entries) {
                if (entry.level == QLatin1String("info") && entry.second.contains(slow.Address()))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY(dropped());

        QCOMPARE(Stored(), m_app->BaseUrl());
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), m_app->BaseUrl());
        QVERIFY(m_app->session->IsAuthenticated());
        QCOMPARE(ended.count(), 0);
        QVERIFY(m_app->toasts.toasts.isEmpty());
        // Only in the overtaken rows does the first page still exist.
        if (first) {
            // Its page is still there: ready for another test, its rows as it left them.
            QVERIFY(!first->IsBusy());
            QCOMPARE(first->StatusText1(), QString());
        }
    }
};

QTEST_MAIN(TestSettingsViewModel)
#include "tst_settingsviewmodel.moc"
