// SPDX-License-Identifier: MIT
#include "app/readfailure.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/settingskeys.h"
#include "app/serverversion.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "tests/support/offlinerun.h"
#include "tests/support/testcertificates.h"
#include "translator/translateextension.h"
#include "uitools-ios/appversion.h"
#include "uitools-ios/networkstatus.h"
#include "uitools-ios/settingsstore.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::LoginViewModel;
using QoAppMobile::Translator::TranslateExtension;

namespace {
// An address where nothing listens: a port that was free a moment ago.
QString ClosedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
}

// A connection that failed is the server's doing while the network is up; the device's
// offline text is for a network that is down.
QString ConnectionFailedKey()
{
    return QString::fromLatin1(XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable() ? "ServerUnreachable"
                                                                                     : "OfflineMessage");
}

void TypeCredentials(LoginViewModel &viewModel, const QString &password = QStringLiteral("demo1234"))
{
    viewModel.SetUserName(QStringLiteral("doctor"));
    viewModel.SetPassword(password);
}
} // namespace

class TestLoginViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    TestCertificates m_certificates;

    QList<bool> Flags(const LoginViewModel &viewModel)
    {
        return {viewModel.IsSignInVisible1(), viewModel.IsSignInVisible2(),  viewModel.IsSignInVisible3(),
                viewModel.IsSignInVisible4(), viewModel.IsSignedInVisible1(), viewModel.IsSignedInVisible2()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        QVERIFY(m_certificates.valid);
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(m_certificates.CaFile());
        QSslConfiguration::setDefaultConfiguration(trusted);
    }
    void init() { m_app->Reset(); }
    void cleanupTestCase() { m_app.reset(); }

    void loginOpensHome()
    {
        LoginViewModel viewModel;
        viewModel.OnAppearing();
        QCOMPARE(Flags(viewModel), (QList<bool>{true, true, true, true, false, false}));
        TypeCredentials(viewModel);
        QVERIFY(viewModel.LoginCommand()->CanExecute({}));

        viewModel.LoginCommand()->Execute({});
        QVERIFY(viewModel.IsBusy());
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QVERIFY(m_app->session->IsAuthenticated());
        QVERIFY(m_app->toasts.toasts.isEmpty());
        QVERIFY(m_app->ErrorEntries().isEmpty());
        const auto &info = m_app->remoteLog->entries.first();
        QCOMPARE(info.level, QStringLiteral("info"));
        QCOMPARE(info.first, QStringLiteral("QoAppMobile::iOS::LoginViewModel"));
        QVERIFY(info.second.endsWith(XLibraryToolsIOS::AppVersion().GetVersion()));
        QVERIFY(!info.second.contains(QLatin1String("demo1234")));

        // Back on the login page the signed-in controls show; a second tap skips the sign-in.
        viewModel.OnAppearing();
        QCOMPARE(Flags(viewModel), (QList<bool>{false, false, false, false, true, true}));
        viewModel.LoginCommand()->Execute({});
        QTRY_COMPARE(m_app->navigation->calls.size(), 2);
    }

    // Every failed sign-in says why: the refusals by their markers, every other failure (the
    // server unreachable, stalled, closing the connection, answering an error) as such.
    void failedLoginSaysWhy_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("clientSecret");
        QTest::addColumn<QString>("tokenFault");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("wrong password (400)") << QString() << "wrong" << QByteArray() << "" << "LoginFailed";
        QTest::newRow("wrong client secret (401)")
            << QString() << "demo1234" << QByteArray("not-the-secret") << "" << "NotSignedIn";
        QTest::newRow("server unreachable") << ClosedAddress() << "demo1234" << QByteArray() << "" << ConnectionFailedKey();
        QTest::newRow("server error (500)") << QString() << "demo1234" << QByteArray() << "500" << ConnectionFailedKey();
        QTest::newRow("server stalls") << QString() << "demo1234" << QByteArray() << "stall" << ConnectionFailedKey();
        QTest::newRow("connection closed") << QString() << "demo1234" << QByteArray() << "drop" << ConnectionFailedKey();
    }
    void failedLoginSaysWhy()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QByteArray, clientSecret);
        QFETCH(QString, tokenFault);
        QFETCH(QString, toastKey);
        if (!address.isNull())
            TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(address);
        if (!clientSecret.isNull())
            qputenv("TORNEL_OAUTH_CLIENT_SECRET", clientSecret);
        if (tokenFault == u"500")
            m_app->FailRoute("/token", 500);
        else if (tokenFault == u"stall")
            m_app->StallRoute("/token");
        else if (tokenFault == u"drop")
            m_app->server.Switches().Set("/token", {.dropConnection = true});
        const auto timeout = TornelAppsDoctorWebApi::HttpClient::InactivityTimeout();
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(std::chrono::milliseconds(500));
        LoginViewModel viewModel;
        TypeCredentials(viewModel, password);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.IsBusy(), 10000);
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(timeout);
        qunsetenv("TORNEL_OAUTH_CLIENT_SECRET");

        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        QVERIFY(!m_app->ErrorEntries().isEmpty());
        QVERIFY(!m_app->ErrorEntries().join(' ').contains(QLatin1String("not-the-secret")));
    }

    // A server whose certificate is refused is not "unreachable": the toast says why.
    void refusedCertificateSaysWhy_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("another host") << "otherhost" << "TlsOtherHost";
        QTest::newRow("expired") << "expired" << "TlsExpired";
        QTest::newRow("self-signed") << "selfsigned" << "TlsSelfSigned";
        QTest::newRow("issuer not trusted") << "untrusted" << "TlsUntrustedIssuer";
    }
    void refusedCertificateSaysWhy()
    {
        QFETCH(QString, leaf);
        QFETCH(QString, toastKey);
        Hospital::HospitalServer secure(m_certificates.ServerConfig(leaf));
        QVERIFY(secure.Start());
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QString::fromStdString(secure.BaseUrl()));
        LoginViewModel viewModel;
        TypeCredentials(viewModel);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QVERIFY(!m_app->session->IsAuthenticated());
        QVERIFY(m_app->navigation->calls.isEmpty());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QVERIFY(!TranslateExtension::Translate(toastKey).isEmpty());
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        QVERIFY(secure.Journal().Requests().empty());
    }

    // A refused connection where the network is down says so: that row again, offline.
    void failedLoginWhileOffline()
    {
        if (!XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
            QSKIP("Offline already: failedLoginSaysWhy expected the offline text.");
        const auto run = RunOffline(QStringLiteral("failedLoginSaysWhy:server unreachable"));
        if (!run)
            QSKIP("No network namespaces here.");
        QVERIFY2(run->exitCode == 0 && run->output.contains("PASS   : TestLoginViewModel::failedLoginSaysWhy(server unreachable)"),
                 run->output.constData());
    }

    void failureMessagePicksOneToast_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("failure and network markers") << "400 Connection reset" << "LoginFailed";
        QTest::newRow("network marker") << "Connection refused" << ConnectionFailedKey();
        QTest::newRow("network before not-authenticated") << "401 Connection closed" << ConnectionFailedKey();
        QTest::newRow("not-authenticated marker") << "status 401" << "NotSignedIn";
        QTest::newRow("no marker") << "Something else" << ConnectionFailedKey();
    }
    void failureMessagePicksOneToast()
    {
        QFETCH(QString, message);
        QFETCH(QString, toastKey);
        auto session = std::make_shared<ScriptedSession>();
        session->loginFailure = message;
        LoginViewModel viewModel(session, m_app->navigation);
        TypeCredentials(viewModel);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->ErrorEntries().size(), 1);
        QCOMPARE(m_app->toasts.toasts.size(), toastKey.isNull() ? 0 : 1);
        if (!toastKey.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        QVERIFY(m_app->navigation->calls.isEmpty());
    }

    void serverVersionWarnsAndOpensHome_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("home");
        QTest::newRow("required version") << QString::fromLatin1(QoAppMobile::iOS::RequiredServerVersion) << QString()
                                          << true;
        QTest::newRow("greater major, smaller minor") << "9.0" << QString() << true;
        QTest::newRow("smaller major, greater minor") << "3.9" << AppText("ServerTooOld").arg("3.9") << true;
        QTest::newRow("unreadable version") << "beta" << TranslateExtension::Translate(ConnectionFailedKey()) << false;
    }
    void serverVersionWarnsAndOpensHome()
    {
        QFETCH(QString, version);
        QFETCH(QString, toast);
        QFETCH(bool, home);
        auto session = std::make_shared<ScriptedSession>();
        session->serverInfo = WebApis::ShareModels::ServerInfo{};
        session->serverInfo->Version = version;
        LoginViewModel viewModel(session, m_app->navigation);
        TypeCredentials(viewModel);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        QVERIFY(session->IsAuthenticated());
        QCOMPARE(m_app->navigation->calls, home ? QStringList{"OpenHome"} : QStringList{});
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        QCOMPARE(m_app->ErrorEntries().size(), home ? 0 : 1);
    }

    void secondTapWhileBusyDoesNothing()
    {
        LoginViewModel viewModel;
        TypeCredentials(viewModel);
        viewModel.LoginCommand()->Execute({});
        QVERIFY(viewModel.IsBusy());
        viewModel.SetStatusMessage(QStringLiteral("kept"));

        viewModel.LoginCommand()->Execute({});
        QCOMPARE(viewModel.StatusMessage(), QStringLiteral("kept"));
        QTRY_VERIFY(!viewModel.IsBusy());
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QCOMPARE(viewModel.StatusMessage(), QStringLiteral("kept"));
    }

    void canLoginNeedsBothFields_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("canLogin");
        QTest::newRow("both") << "doctor" << "pw" << true;
        QTest::newRow("no user name") << "" << "pw" << false;
        QTest::newRow("no password") << "doctor" << "" << false;
        QTest::newRow("null password") << "doctor" << QString() << false;
    }
    void canLoginNeedsBothFields()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(bool, canLogin);
        LoginViewModel viewModel;
        QSignalSpy asked(viewModel.LoginCommand(), &Mvvm::ICommand::CanExecuteChanged);
        viewModel.SetUserName(userName);
        viewModel.SetPassword(password);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(viewModel.LoginCommand()->CanExecute({}), canLogin);
    }

    void logoutEmptiesFieldsAndFlags()
    {
        m_app->SignIn();
        LoginViewModel viewModel;
        QCOMPARE(Flags(viewModel), (QList<bool>{false, false, false, false, true, true}));
        TypeCredentials(viewModel);

        viewModel.LogoutCommand()->Execute({});

        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(viewModel.UserName(), QStringLiteral(""));
        QCOMPARE(viewModel.Password(), QStringLiteral(""));
        QVERIFY(!viewModel.LoginCommand()->CanExecute({}));
        QCOMPARE(Flags(viewModel), (QList<bool>{true, true, true, true, false, false}));
        QCOMPARE(m_app->remoteLog->entries.last().level, QStringLiteral("debug"));
    }

    // On a shared device the password goes whenever a sign-in ends, as at sign-out; the user
    // name stays. A page shown again with the sign-in still valid keeps what was typed.
    void passwordGoesWhenTheSignInEnds_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("passwordKept");
        QTest::newRow("token refused (401)") << "refused" << false;
        QTest::newRow("another server saved") << "other server" << false;
        QTest::newRow("still signed in") << "" << true;
    }
    void passwordGoesWhenTheSignInEnds()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, passwordKept);
        LoginViewModel viewModel;
        TypeCredentials(viewModel);
        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(m_app->session->IsAuthenticated());
        QTRY_VERIFY(!viewModel.IsBusy());

        Hospital::HospitalServer second;
        if (meanwhile == u"refused") {
            m_app->EndSignIns();
            QCoro::waitFor(TornelAppsDoctorWebApi::PatientDataService().GetReferenceDataAsync());
            QoAppMobile::iOS::ReportFailedRead(QoAppMobile::iOS::LastReadOutcome(), nullptr);
        } else if (meanwhile == u"other server") {
            QVERIFY(second.Start());
            XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey),
                                                         m_app->BaseUrl());
            QoAppMobile::iOS::SettingsViewModel settings(m_app->session);
            settings.SetServerAddress(QString::fromStdString(second.BaseUrl()));
            settings.TestAndSaveCommand()->Execute({});
            QTRY_VERIFY(!settings.IsBusy());
        }
        viewModel.OnAppearing();

        QCOMPARE(m_app->session->IsAuthenticated(), passwordKept);
        QCOMPARE(viewModel.UserName(), QStringLiteral("doctor"));
        QCOMPARE(viewModel.Password(), passwordKept ? QStringLiteral("demo1234") : QStringLiteral(""));
        QCOMPARE(viewModel.LoginCommand()->CanExecute({}), passwordKept);
        QCOMPARE(viewModel.IsSignInVisible1(), !passwordKept);
    }
};

QTEST_MAIN(TestLoginViewModel)
#include "tst_loginviewmodel.moc"
