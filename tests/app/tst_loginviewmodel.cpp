// SPDX-License-Identifier: MIT
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/readfailure.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/settingskeys.h"
#include "app/serverversion.h"
#include "app/apptext.h"
#include "platform/ios/forms.h"
#include "tests/app/appfixture.h"
#include "tests/app/recordingpagenavigation.h"
#include "tests/support/offlinerun.h"
#include "tests/support/testcertificates.h"
#include "translator/translateextension.h"
#include "uitools-ios/appversion.h"
#include "uitools-ios/networkstatus.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/serveraddress.h"

#include <QMap>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::LoginViewModel;
using TornelAppsDoctorWebApi::SignInRecord;
using QoAppMobile::Translator::TranslateExtension;

namespace {
// An address where nothing listens: a port that was free a moment ago.
QString ClosedAddress()
{
    // The probe asks the system for any free port on the loopback address; it closes when the
    // function returns, so the address it gives leads nowhere and a sign-in sent there fails to
    // connect.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
}

// A connection that failed is the server's doing while the network is up; the device's
// offline text is for a network that is down.
QString ConnectionFailedKey()
{
    // The check runs when this is called. The _data functions call it while building their rows,
    // so the expected key follows the network state of the process that runs the rows; a run with
    // the network down expects "OfflineMessage".
    return QString::fromLatin1(XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable() ? "ServerUnreachable"
                                                                                     : "OfflineMessage");
}

// Sets the user name first, then the password; each setter makes the login command ask again
// whether it can run. The default password is the one the sign-ins that succeed in these tests
// use.
void TypeCredentials(LoginViewModel &viewModel, const QString &password = QStringLiteral("demo1234"))
{
    viewModel.SetUserName(QStringLiteral("doctor"));
    viewModel.SetPassword(password);
}

/// Signs `user` in on `session` at ApiConfig's address, as a sign-in page before would have.
int SignInAs(TornelAppsDoctorWebApi::IApiSession &session, const QString &user)
{
    // A default ServerConfig supplies the client id, client secret and each user's password, so
    // the session is set up as it would be from the sign-in page.
    const Hospital::ServerConfig config;
    session.Configure(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), QString::fromStdString(config.clientId),
                      QString::fromStdString(config.clientSecret));
    WebApis::ShareModels::LoginCredentials credentials;
    credentials.UserName = user;
    // The password is looked up by the user name, so `user` must be one the config lists, such as
    // "doctor" or "ward" in these tests.
    credentials.Password = QString::fromStdString(config.users.at(user.toStdString()));
    // The tests compare the result with 0 for a sign-in that went through.
    return WaitFor(session.Login(credentials, QStringLiteral("device-1")));
}

/// The user name and password of the last token request that reached the server.
QStringList LastTokenRequest(Hospital::HospitalServer &server)
{
    // Empty if the journal holds no /token request, so comparing it with two fields fails then.
    QStringList fields;
    // Later requests overwrite earlier ones, so the result is the last token request. For example,
    // with a /token from doctor, then /api/info, then a /token from ward with "wrong", the result
    // is {"ward", "wrong"}.
    for (const auto &request : server.Journal().Requests()) {
        if (request.path != "/token")
            continue;
        // Reset for each token request, so a form without a password gives "" in that place rather
        // than one left over from an earlier request.
        fields = {QString(), QString()};
        for (const auto &[name, value] : request.form) {
            if (name == "username")
                fields[0] = QString::fromStdString(value);
            else if (name == "password")
                fields[1] = QString::fromStdString(value);
        }
    }
    return fields;
}

void StoreAddress(const QString &address)
{
    // Writes the address to the stored settings only; ApiConfig's address in use is not changed
    // here.
    XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey), address);
}

/// Saves `address` as the settings page does: tested, stored, in use.
void SaveAddress(const std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> &session, const QString &address)
{
    // A settings page view model on the same session, so a saved address takes effect for the
    // session the tests sign in on.
    QoAppMobile::iOS::SettingsViewModel settings(session);
    settings.SetServerAddress(address);
    // The test and save runs asynchronously; busy stays true until it has ended, and the wait
    // below uses QTRY's default timeout.
    settings.TestAndSaveCommand()->Execute({});
    QTRY_VERIFY(!settings.IsBusy());
    QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(),
             TornelAppsDoctorWebApi::ServerAddress::Normalized(address));
}

/// The handle of a login page shown over a screen: notes what the page asks of the stack.
class OverScreenNavigation : public Mvvm::INavigation
{
public:
    // Every request the page makes of its stack, in order, as the tests compare it.
    QStringList calls;
    // Handed out by RootNavigation; a sign-in that does not return to the screen starts from it,
    // and the test checks that home was opened through it.
    std::shared_ptr<Mvvm::INavigation> root;

    // Only notes the push. The item is not kept, and the page counts as covered from then on (see
    // IsPageInFront).
    QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem>, bool) override
    {
        calls.append(QStringLiteral("Push"));
        co_return;
    }
    QCoro::Task<> RemoveAsync(Mvvm::ViewModelBase *, bool) override
    {
        calls.append(QStringLiteral("Remove"));
        co_return;
    }
    QCoro::Task<> PopToRootAsync(bool) override
    {
        calls.append(QStringLiteral("PopToRoot"));
        co_return;
    }
    std::shared_ptr<Mvvm::INavigation> RootNavigation() const override { return root; }
    // The page leaves the stack once it has asked to be removed or to pop to the root; tests wait
    // on this to see that a sign-in has ended its page.
    bool IsPageOnStack() const override
    {
        return !calls.contains(QStringLiteral("Remove")) && !calls.contains(QStringLiteral("PopToRoot"));
    }
    // A page that has pushed another is no longer in front, even while it is still on the stack.
    bool IsPageInFront() const override { return IsPageOnStack() && !calls.contains(QStringLiteral("Push")); }
    // Noted on the first Back over a screen, when the page warns instead of leaving.
    void HoldInput() override { calls.append(QStringLiteral("HoldInput")); }
};
} // namespace

class TestLoginViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // Test CA and leaf certificates; `valid` is checked once in initTestCase before any TLS case
    // relies on them.
    TestCertificates m_certificates;

    // Four sign-in flags, then two signed-in flags. A signed-out page gives {true, true, true,
    // true, false, false}, and a signed-in one gives the reverse.
    QList<bool> Flags(const LoginViewModel &viewModel)
    {
        return {viewModel.IsSignInVisible1(), viewModel.IsSignInVisible2(),  viewModel.IsSignInVisible3(),
                viewModel.IsSignInVisible4(), viewModel.IsSignedInVisible1(), viewModel.IsSignedInVisible2()};
    }

private Q_SLOTS:
    void initTestCase()
    {
        // One fixture with its server and session for the whole run; init resets it before each
        // test function.
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        QVERIFY(m_certificates.valid);
        // Copies the process-wide default TLS settings, adds the test CA and installs the result,
        // so later connections in this process accept leaves that the test CA issued.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(m_certificates.CaFile());
        QSslConfiguration::setDefaultConfiguration(trusted);
        // The settings page that the login page opens.
        IOS::Forms::Init();
        // The login page's settings command builds its page through the view factory; without this
        // registration there would be no page to push for SettingsViewModel.
        Mvvm::ViewFactory::Register<QoAppMobile::iOS::SettingsViewModel>(QoAppMobile::iOS::PageLayout(u"SettingsPage"));
    }
    // Each test starts from the fixture's reset state, which the expected call lists and toast
    // counts below rely on.
    void init() { m_app->Reset(); }
    void cleanup()
    {
        // Several tests lower the timeout to 500 ms. A failed check returns before their own
        // restore, so it is restored here after every test.
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(TornelAppsDoctorWebApi::HttpClient::DefaultInactivityTimeout);
    }
    void cleanupTestCase() { m_app.reset(); }

    void loginOpensHome()
    {
        LoginViewModel viewModel;
        // Appearing reads the session; signed out, the page shows its sign-in controls.
        viewModel.OnAppearing();
        QCOMPARE(Flags(viewModel), (QList<bool>{true, true, true, true, false, false}));
        TypeCredentials(viewModel);
        QVERIFY(viewModel.LoginCommand()->CanExecute({}));

        viewModel.LoginCommand()->Execute({});
        // Busy at once: the command marks the page busy before it waits on the server.
        QVERIFY(viewModel.IsBusy());
        QTRY_VERIFY(!viewModel.IsBusy());

        // A single "OpenHome", so one sign-in opens home once.
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QVERIFY(m_app->session->IsAuthenticated());
        QVERIFY(m_app->toasts.toasts.isEmpty());
        QVERIFY(m_app->ErrorEntries().isEmpty());
        // The first remote log entry is the sign-in's info line. It is tagged with the view
        // model's class, ends with the app version, and must not carry the password.
        const auto &info = m_app->remoteLog->entries.first();
        QCOMPARE(info.level, QStringLiteral("info"));
        QCOMPARE(info.first, QStringLiteral("QoAppMobile::iOS::LoginViewModel"));
        QVERIFY(info.second.endsWith(XLibraryToolsIOS::AppVersion().GetVersion()));
        QVERIFY(!info.second.contains(QLatin1String("demo1234")));

        // Back on the login page the signed-in controls show; a second tap skips the sign-in.
        viewModel.OnAppearing();
        // Once the page reappears, the flags flip to the signed-in set.
        QCOMPARE(Flags(viewModel), (QList<bool>{false, false, false, false, true, true}));
        viewModel.LoginCommand()->Execute({});
        // The second tap adds one more navigation call, which brings the count to 2.
        QTRY_COMPARE(m_app->navigation->calls.size(), 2);
    }

    // Every failed sign-in says why: the refusals by their markers, every other failure (the
    // server unreachable, stalled, closing the connection, answering an error) as such.
    void failedLoginSaysWhy_data()
    {
        // A null address keeps the fixture server's address; the unreachable row gives a port
        // where nothing listens.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        // A null secret leaves the environment alone; the row that sets one expects the server's
        // 401 and "NotSignedIn".
        QTest::addColumn<QByteArray>("clientSecret");
        // "" means no fault. "500", "stall" and "drop" make /token answer an error, hold the
        // request, or close the connection.
        QTest::addColumn<QString>("tokenFault");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("wrong password (400)") << QString() << "wrong" << QByteArray() << "" << "LoginFailed";
        QTest::newRow("wrong client secret (401)")
            << QString() << "demo1234" << QByteArray("not-the-secret") << "" << "NotSignedIn";
        // Each row's expected key for a failed connection is picked while the rows are built, by
        // ConnectionFailedKey.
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
        // isNull, not isEmpty, so only the row that gives an address changes it.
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
        // The timeout is saved and lowered so that the stalled token request gives up after 500 ms
        // rather than after the default.
        const auto timeout = TornelAppsDoctorWebApi::HttpClient::InactivityTimeout();
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(std::chrono::milliseconds(500));
        LoginViewModel viewModel;
        TypeCredentials(viewModel, password);

        viewModel.LoginCommand()->Execute({});
        // Ten seconds, to cover the 500 ms timeout and slow builds.
        QTRY_VERIFY_WITH_TIMEOUT(!viewModel.IsBusy(), 10000);
        // Both are put back before the checks, so a failed check below leaves no lowered timeout
        // or secret for the next row.
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(timeout);
        qunsetenv("TORNEL_OAUTH_CLIENT_SECRET");

        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(!m_app->session->IsAuthenticated());
        // Exactly one error toast per failure, and its text is the translation of the row's key.
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        // Each failure is also logged as an error, and the wrong client secret never appears in
        // that log.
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
        // A second server that serves the row's leaf certificate, so only that certificate decides
        // whether the connection is refused.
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
        // The translation must exist; otherwise two empty messages would compare equal and the row
        // would pass for nothing.
        QVERIFY(!TranslateExtension::Translate(toastKey).isEmpty());
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        // The handshake is refused before any request reaches the server, so its journal stays
        // empty.
        QVERIFY(secure.Journal().Requests().empty());
    }

    // A refused connection where the network is down says so: that row again, offline.
    void failedLoginWhileOffline()
    {
        // With the network already down, the row in failedLoginSaysWhy has already checked the
        // offline text.
        if (!XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
            QSKIP("Offline already: failedLoginSaysWhy expected the offline text.");
        // Runs that single row again in a separate process without a network; there
        // ConnectionFailedKey gives "OfflineMessage", so the child checks the offline text.
        const auto run = RunOffline(QStringLiteral("failedLoginSaysWhy:server unreachable"));
        if (!run)
            QSKIP("No network namespaces here.");
        // Both exit code 0 and the PASS line are required; a run that skipped or ran no rows would
        // also exit 0. The child's output is shown on failure.
        QVERIFY2(run->exitCode == 0 && run->output.contains("PASS   : TestLoginViewModel::failedLoginSaysWhy(server unreachable)"),
                 run->output.constData());
    }

    void failureMessagePicksOneToast_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toastKey");
        // The rows set the order of markers. "400" wins over a network marker, a network marker
        // wins over "401", and "401" alone gives "NotSignedIn". A message with no marker counts as
        // a failed connection.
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
        // The scripted session fails the sign-in with this text, so the view model's reading of
        // the message is tested without a server.
        session->loginFailure = message;
        LoginViewModel viewModel(session, m_app->navigation);
        TypeCredentials(viewModel);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        // One error log entry per failure, whichever toast it leads to.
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
        // The required version itself passes with no toast.
        QTest::newRow("required version") << QString::fromLatin1(QoAppMobile::iOS::RequiredServerVersion) << QString()
                                          << true;
        // "9.0" passes although its minor is below any nonzero one: the major is compared first.
        QTest::newRow("greater major, smaller minor") << "9.0" << QString() << true;
        // "3.9" is older: home still opens, with a warning that names the version.
        QTest::newRow("smaller major, greater minor") << "3.9" << AppText("ServerTooOld").arg("3.9") << true;
        // A version that cannot be read fails as a connection would: no home, an error toast and
        // an error log entry.
        QTest::newRow("unreadable version") << "beta" << TranslateExtension::Translate(ConnectionFailedKey()) << false;
    }
    void serverVersionWarnsAndOpensHome()
    {
        QFETCH(QString, version);
        QFETCH(QString, toast);
        QFETCH(bool, home);
        auto session = std::make_shared<ScriptedSession>();
        // An engaged ServerInfo, so the check reads the row's version rather than finding none.
        session->serverInfo = WebApis::ShareModels::ServerInfo{};
        session->serverInfo->Version = version;
        LoginViewModel viewModel(session, m_app->navigation);
        TypeCredentials(viewModel);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        // A sign-in whose server check failed holds no token.
        QCOMPARE(session->IsAuthenticated(), home);
        QCOMPARE(m_app->navigation->calls, home ? QStringList{"OpenHome"} : QStringList{});
        QCOMPARE(m_app->toasts.toasts.size(), toast.isNull() ? 0 : 1);
        if (!toast.isNull())
            QCOMPARE(m_app->toasts.toasts.first().message, toast);
        // Only the unreadable version is logged as an error; a server that is too old warns but
        // logs no error.
        QCOMPARE(m_app->ErrorEntries().size(), home ? 0 : 1);
    }

    void secondTapWhileBusyDoesNothing()
    {
        LoginViewModel viewModel;
        TypeCredentials(viewModel);
        viewModel.LoginCommand()->Execute({});
        QVERIFY(viewModel.IsBusy());
        // A marker: if the second tap started another sign-in, it would have the chance to change
        // it.
        viewModel.SetStatusMessage(QStringLiteral("kept"));

        viewModel.LoginCommand()->Execute({});
        QCOMPARE(viewModel.StatusMessage(), QStringLiteral("kept"));
        QTRY_VERIFY(!viewModel.IsBusy());
        // Only the first tap's sign-in runs through to home.
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        // The first sign-in's end leaves the marker in place as well.
        QCOMPARE(viewModel.StatusMessage(), QStringLiteral("kept"));
    }

    // Signed in, the command posts nothing and only opens home: it needs no password then (the
    // one typed for the sign-in goes when a sign-in ends, also one renewed on another page).
    void canLoginNeedsBothFields_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("canLogin");
        // A null password and an empty one both keep the command off, while signed out.
        QTest::newRow("both") << false << "doctor" << "pw" << true;
        QTest::newRow("no user name") << false << "" << "pw" << false;
        QTest::newRow("no password") << false << "doctor" << "" << false;
        QTest::newRow("null password") << false << "doctor" << QString() << false;
        // Signed in, the command can run without a password.
        QTest::newRow("signed in, no password") << true << "doctor" << "" << true;
    }
    void canLoginNeedsBothFields()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(bool, canLogin);
        if (signedIn)
            QCOMPARE(m_app->SignIn(), 0);
        LoginViewModel viewModel;
        // Each of the two setters below makes the command emit CanExecuteChanged once, which gives
        // 2.
        QSignalSpy asked(viewModel.LoginCommand(), &Mvvm::ICommand::CanExecuteChanged);
        viewModel.SetUserName(userName);
        viewModel.SetPassword(password);
        QCOMPARE(asked.count(), 2);
        QCOMPARE(viewModel.LoginCommand()->CanExecute({}), canLogin);
    }

    // A sign-in held opens home only from a page that shows it ("signed in"); a page that shows
    // its fields (it was signed out when last shown) sends what is typed there to the server.
    void heldSignInGoesHomeOnlyFromTheSignedInView_data()
    {
        QTest::addColumn<bool>("showsSignedIn");
        QTest::newRow("the page shows signed in") << true;
        QTest::newRow("the page shows its fields") << false;
    }
    void heldSignInGoesHomeOnlyFromTheSignedInView()
    {
        QFETCH(bool, showsSignedIn);
        LoginViewModel viewModel;
        // Signed in on another page since this one was shown.
        QCOMPARE(m_app->SignIn(), 0);
        if (showsSignedIn)
            viewModel.OnAppearing();
        viewModel.SetUserName(QStringLiteral("ward"));
        viewModel.SetPassword(QStringLiteral(""));
        // With an empty password, only the page that shows "signed in" can run the command.
        QCOMPARE(viewModel.LoginCommand()->CanExecute({}), showsSignedIn);
        viewModel.SetPassword(QStringLiteral("wrong"));
        // The count of token requests before the tap, so that the check below sees whether this
        // tap sent one.
        const qsizetype tokenRequests = m_app->Reads("/token").size();

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());

        // One more token request only from the page that shows its fields; the signed-in page goes
        // home without posting.
        QCOMPARE(m_app->Reads("/token").size(), tokenRequests + (showsSignedIn ? 0 : 1));
        QCOMPARE(m_app->navigation->calls, showsSignedIn ? QStringList{"OpenHome"} : QStringList());
        if (!showsSignedIn) {
            // The server receives what was typed on this page, "ward" and "wrong", and not the
            // held sign-in's user.
            QCOMPARE(LastTokenRequest(m_app->server), (QStringList{"ward", "wrong"}));
            QCOMPARE(m_app->toasts.toasts.size(), 1);
            QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate("LoginFailed"));
        }
    }

    void logoutEmptiesFieldsAndFlags()
    {
        // The page is built signed in, so it shows the signed-in flags without OnAppearing.
        m_app->SignIn();
        LoginViewModel viewModel;
        QCOMPARE(Flags(viewModel), (QList<bool>{false, false, false, false, true, true}));
        TypeCredentials(viewModel);

        viewModel.LogoutCommand()->Execute({});

        // Sign-out ends the session's sign-in and empties both fields, so the command stays off
        // until both are typed again.
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(viewModel.UserName(), QStringLiteral(""));
        QCOMPARE(viewModel.Password(), QStringLiteral(""));
        QVERIFY(!viewModel.LoginCommand()->CanExecute({}));
        QCOMPARE(Flags(viewModel), (QList<bool>{true, true, true, true, false, false}));
        // The sign-out is logged at debug level.
        QCOMPARE(m_app->remoteLog->entries.last().level, QStringLiteral("debug"));
    }

    // On a shared device the password goes whenever a sign-in ends, as at sign-out: at once on
    // the sign-in page that shows "signed in", and still when the page is shown again; the user
    // name stays. A page shown again with the sign-in still valid keeps what was typed.
    void passwordGoesWhenTheSignInEnds_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("passwordKept");
        // "refused" ends the sign-in on the server and lets a data read meet the refusal. "other
        // server" saves another address, whose slow test keeps the settings page busy for a
        // second. "" changes nothing.
        QTest::newRow("token refused (401)") << "refused" << false;
        QTest::newRow("another server saved, its test slow") << "other server" << false;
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
        // Back on the sign-in page, which says "signed in".
        viewModel.OnAppearing();

        // Built in every row but started only in the "other server" row.
        Hospital::HospitalServer second;
        if (meanwhile == u"refused") {
            // From here on the server refuses the tokens it gave. The data read is refused, and
            // the failure is reported as a page would report it, with no page given.
            m_app->EndSignIns();
            QCoro::waitFor(TornelAppsDoctorWebApi::PatientDataService().GetReferenceDataAsync());
            QoAppMobile::iOS::ReportFailedRead(QoAppMobile::iOS::LastReadOutcome(), nullptr);
        } else if (meanwhile == u"other server") {
            QVERIFY(second.Start());
            // A one-second delay on the server check, so the test is still running when the page
            // under the settings page is inspected.
            second.Switches().Set("/api/info", {.delay = std::chrono::milliseconds(1000)});
            // The first server's address is stored, so the saved second one replaces it.
            StoreAddress(m_app->BaseUrl());
            auto settings = std::make_unique<QoAppMobile::iOS::SettingsViewModel>(m_app->session);
            settings->SetServerAddress(QString::fromStdString(second.BaseUrl()));
            settings->TestAndSaveCommand()->Execute({});
            // The sign-in page under the settings page keeps its password while the test runs.
            QVERIFY(viewModel.IsSignedInVisible1());
            QCOMPARE(viewModel.Password(), QStringLiteral("demo1234"));
            // Ten seconds covers the one-second delay.
            QTRY_VERIFY_WITH_TIMEOUT(!settings->IsBusy(), 10000);
            QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), QString::fromStdString(second.BaseUrl()));
            // Back to the sign-in page once the address is saved.
            settings.reset();
        }

        // The first pass checks the page as it stands and the second after it is shown again; the
        // result must be the same both times.
        for (const bool shownAgain : {false, true}) {
            if (shownAgain)
                viewModel.OnAppearing();
            // QTRY, because the password may go only once the end of the sign-in has reached the
            // page.
            QTRY_COMPARE_WITH_TIMEOUT(viewModel.Password(), passwordKept ? QStringLiteral("demo1234") : QStringLiteral(""),
                                      10000);
            QCOMPARE(m_app->session->IsAuthenticated(), passwordKept);
            QCOMPARE(viewModel.UserName(), QStringLiteral("doctor"));
            // With the password gone and the page signed out, the command is off until one is
            // typed again.
            QCOMPARE(viewModel.LoginCommand()->CanExecute({}), passwordKept);
            QCOMPARE(viewModel.IsSignInVisible1(), !passwordKept);
            QCOMPARE(viewModel.IsSignedInVisible1(), passwordKept);
        }
    }

    // The login page shown over a screen (its send refused for the sign-in's end) is for the
    // user whose sign-in ended, on the server the screen's data came from: that sign-in returns
    // to the screen. Another user's, or one on another server saved from the login page,
    // starts at home from the root page, and the pages over the root go.
    void signInOverAScreenReturnsOnlyForTheSameUserAndServer_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QStringList>("savedMeanwhile");
        QTest::addColumn<bool>("returns");
        // Only a sign-in by the same user on the same server returns to the screen. The address is
        // compared in normalized form, so capitals in the scheme match, and it is the address
        // saved last that counts.
        QTest::newRow("the same user") << "doctor" << QStringList() << true;
        QTest::newRow("another user") << "ward" << QStringList() << false;
        QTest::newRow("the same user on another server") << "doctor" << QStringList{"second"} << false;
        QTest::newRow("the same server saved in capitals") << "doctor" << QStringList{"first in capitals"} << true;
        QTest::newRow("another server, then the first again") << "doctor" << QStringList{"second", "first"} << true;
    }
    void signInOverAScreenReturnsOnlyForTheSameUserAndServer()
    {
        QFETCH(QString, userName);
        QFETCH(QStringList, savedMeanwhile);
        QFETCH(bool, returns);
        Hospital::HospitalServer second;
        QVERIFY(second.Start());
        const QMap<QString, QString> addresses{{"first", m_app->BaseUrl()},
                                               {"first in capitals", "HTTP" + m_app->BaseUrl().mid(4)},
                                               {"second", QString::fromStdString(second.BaseUrl())}};
        // The first server is stored as the saved address, so the sign-in below is recorded
        // against it.
        StoreAddress(m_app->BaseUrl());
        QCOMPARE(m_app->SignIn(), 0);
        // The server refused the screen's send: the sign-in is over.
        m_app->EndSignIns();
        // The session's sign-in ends as well, so the page below starts signed out.
        m_app->session->Logout();

        LoginViewModel login;
        const auto navigation = std::make_shared<OverScreenNavigation>();
        // A separate root handle, so the test can tell whether the sign-in started from the root.
        navigation->root = std::make_shared<OverScreenNavigation>();
        login.SetNavigation(navigation);
        login.SetReturnsToPage(true);
        // Built after the sign-in, the page fills in the user name of the last sign-in.
        QCOMPARE(login.UserName(), QStringLiteral("doctor"));
        // The addresses are saved in row order, and the last one saved is the one in use.
        for (const QString &address : savedMeanwhile)
            SaveAddress(m_app->session, addresses.value(address));
        login.SetUserName(userName);
        login.SetPassword(QStringLiteral("demo1234"));

        login.LoginCommand()->Execute({});

        // The page leaves the stack either way, through Remove or PopToRoot.
        QTRY_VERIFY_WITH_TIMEOUT(!navigation->IsPageOnStack(), 10000);
        QVERIFY(m_app->session->IsAuthenticated());
        QCOMPARE(m_app->session->LastSignIn().user, userName);
        // Exactly one stack call: Remove returns to the screen, while PopToRoot drops every page
        // over the root.
        QCOMPARE(navigation->calls, QStringList{returns ? "Remove" : "PopToRoot"});
        QTRY_COMPARE(m_app->navigation->calls, returns ? QStringList() : QStringList{"OpenHome"});
        if (!returns)
            QCOMPARE(m_app->navigation->lastNavigation, navigation->root);
    }

    // A sign-in whose server check fails leaves nothing behind: no token, the sign-in before it
    // still the last one, the page signed out. Whatever is typed next goes to the server, which
    // refuses another user or a wrong password; over a screen its page does not come back.
    void failedServerCheckLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("overScreen");
        // Each of three faults, for both the root page and a page over a screen, gives 6 rows.
        for (const char *fault : {"500", "reset", "stalled"}) {
            QTest::addRow("info %s, root page", fault) << fault << false;
            QTest::addRow("info %s, over a screen", fault) << fault << true;
        }
    }
    void failedServerCheckLeavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(bool, overScreen);
        const auto session = m_app->session;
        LoginViewModel login;
        const auto navigation = std::make_shared<OverScreenNavigation>();
        if (overScreen) {
            // Over ward's screen, whose sign-in has ended.
            QCOMPARE(SignInAs(*session, QStringLiteral("ward")), 0);
            session->Logout();
            login.SetNavigation(navigation);
            login.SetReturnsToPage(true);
        }
        const SignInRecord before = session->LastSignIn();
        if (fault == u"500")
            m_app->FailRoute("/api/info", 500);
        else if (fault == u"reset")
            m_app->server.Switches().Set("/api/info", {.resetConnection = true});
        else
            m_app->StallRoute("/api/info");
        // Lets the stalled server check give up after 500 ms. cleanup puts the default back.
        TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(std::chrono::milliseconds(500));
        TypeCredentials(login);

        login.LoginCommand()->Execute({});
        QTRY_VERIFY_WITH_TIMEOUT(!login.IsBusy(), 10000);
        // The fault applied only to the first sign-in; the retries below reach the server check
        // normally.
        m_app->server.Switches().Clear();

        // The token request went out with the typed credentials, so it was the server check that
        // failed.
        QCOMPARE(LastTokenRequest(m_app->server), (QStringList{"doctor", "demo1234"}));
        QVERIFY(!session->IsAuthenticated());
        // No HTTP client is left for the failed sign-in.
        QVERIFY(!session->GetHttpClient());
        QCOMPARE(session->LastSignIn().user, before.user);
        QCOMPARE(session->LastSignIn().address, before.address);
        QVERIFY(login.IsSignInVisible1() && !login.IsSignedInVisible1());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);

        // Emptied fields turn the command off, which shows the page is not treating itself as
        // signed in.
        login.SetUserName(QStringLiteral(""));
        login.SetPassword(QStringLiteral(""));
        QVERIFY(!login.LoginCommand()->CanExecute({}));
        // Both another user and the user of the failed sign-in are refused by the server, so the
        // failed sign-in left nothing that would let either through.
        for (const QString user : {"ward", "doctor"}) {
            m_app->toasts.toasts.clear();
            login.SetUserName(user);
            login.SetPassword(QStringLiteral("wrong"));
            login.LoginCommand()->Execute({});
            QTRY_VERIFY(!login.IsBusy());
            QCOMPARE(LastTokenRequest(m_app->server), (QStringList{user, "wrong"}));
            QVERIFY(!session->IsAuthenticated());
            QCOMPARE(m_app->toasts.toasts.size(), 1);
            QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate("LoginFailed"));
        }
        // Neither the root navigation nor the over-screen page was asked for anything.
        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(navigation->calls.isEmpty());
    }

    // A sign-in the doctor is no longer on acts on nothing when its slow answer (the token or
    // the server check) comes: given up with Back over a screen, overtaken there by another
    // user's sign-in on the root page, left for the settings, covered by another page, or ended
    // by a sign-out elsewhere.
    // It stores no token, takes no newer one away, opens nothing; the page is free for the
    // next Sign in at once, and what is typed then goes to the server.
    void lateAnswerActsOnNothing_data()
    {
        QTest::addColumn<QString>("slow");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("toastKey");
        // Two slow steps for each of five ways of leaving gives 10 rows. The name comes from the
        // second character: '/token' gives 't', hence "token", and '/api/info' gives 'a', hence
        // "check".
        for (const char *slow : {"/token", "/api/info"}) {
            const char *name = slow[1] == 't' ? "token" : "check";
            // Both rows that start over a screen include a Back, so each expects the one warning
            // that Back gives.
            QTest::addRow("%s slow, Back over a screen", name) << slow << "back" << "BackDiscards";
            QTest::addRow("%s slow, overtaken by another user", name) << slow << "overtaken" << "BackDiscards";
            QTest::addRow("%s slow, left for the settings", name) << slow << "settings" << QString();
            QTest::addRow("%s slow, covered by another page", name) << slow << "covered" << QString();
            // The sign-out on the session refuses the late answer, and the toast is "NotSignedIn".
            QTest::addRow("%s slow, signed out meanwhile", name) << slow << "signed out" << "NotSignedIn";
        }
    }
    void lateAnswerActsOnNothing()
    {
        QFETCH(QString, slow);
        QFETCH(QString, left);
        QFETCH(QString, toastKey);
        // Only these two rows start on a page over a screen.
        const bool overScreen = left == u"back" || left == u"overtaken";
        // One scripted session for both pages, so a sign-in on one is seen by the other.
        const auto session = std::make_shared<ScriptedSession>();
        const auto rootNavigation = std::make_shared<RecordingPageNavigation>();
        LoginViewModel root(session, m_app->navigation);
        root.SetNavigation(rootNavigation);
        LoginViewModel overPage(session, m_app->navigation);
        const auto overNavigation = std::make_shared<OverScreenNavigation>();
        if (overScreen) {
            // Over the doctor's screen, whose sign-in has ended.
            QCOMPARE(SignInAs(*session, QStringLiteral("doctor")), 0);
            session->Logout();
            // The root page lies under the screen and the over page, so it is not in front.
            rootNavigation->inFront = false;
            overPage.SetNavigation(overNavigation);
            overPage.SetReturnsToPage(true);
        }
        LoginViewModel &page = overScreen ? overPage : root;
        const SignInRecord before = session->LastSignIn();
        // Only the first request to the slow route is held; later ones pass, which lets ward's
        // sign-in go through in the overtaken row.
        m_app->server.Switches().Set(slow.toStdString(), {.stall = true, .once = true});
        TypeCredentials(page);

        page.LoginCommand()->Execute({});
        // Waits until the server is holding that request, so the page is in the middle of its
        // sign-in.
        QTRY_COMPARE(m_app->server.Switches().Stalled(), 1);
        // With the check slow, the token has already arrived, so the session is authenticated for
        // now.
        QCOMPARE(session->IsAuthenticated(), slow == u"/api/info");
        if (overScreen) {
            // The first Back warns and holds input, and the second pops to the root; both are
            // handled by the page.
            QVERIFY(page.OnBackButtonPressed());
            QVERIFY(page.OnBackButtonPressed());
            QCOMPARE(overNavigation->calls, (QStringList{"HoldInput", "PopToRoot"}));
            rootNavigation->inFront = true;
        } else if (left == u"settings") {
            page.SettingsCommand()->Execute({});
            QTRY_COMPARE(rootNavigation->pushed, QStringList{"QoAppMobile::iOS::SettingsViewModel"});
            rootNavigation->inFront = true;
        } else if (left == u"covered") {
            // Covered but still on its sign-in: the page is not in front and is not shown again.
            rootNavigation->inFront = false;
        } else {
            // The sign-out happens elsewhere on the shared session while the answer is held.
            session->Logout();
        }
        // Given up, the sign-in holds nothing; the root page shows its fields.
        if (left != u"signed out" && left != u"covered") {
            QVERIFY(!page.IsBusy());
            QVERIFY(!session->IsAuthenticated());
        }
        if (left != u"covered")
            root.OnAppearing();
        QVERIFY(root.IsSignInVisible1());
        if (left == u"overtaken") {
            // Ward signs in on the root page while doctor's answer is still held, and home opens.
            root.SetUserName(QStringLiteral("ward"));
            root.SetPassword(QStringLiteral("demo1234"));
            root.LoginCommand()->Execute({});
            QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
            QTRY_VERIFY(!root.IsBusy());
        }
        // A reference to the scripted session's counter for the slow step, so the wait below sees
        // the held answer arrive.
        int &answers = slow == u"/token" ? session->loginAnswers : session->serverTestAnswers;
        const int answersBefore = answers;

        // Releasing the switches lets the held request get its answer.
        m_app->server.Switches().Clear();
        QTRY_COMPARE(answers, answersBefore + 1);

        QTRY_VERIFY(!page.IsBusy());
        // Back on the root page.
        rootNavigation->inFront = true;
        root.OnAppearing();
        // Only ward's sign-in leaves the root signed in; the late answer did not replace it.
        QCOMPARE(root.IsSignedInVisible1(), left == u"overtaken");
        if (left == u"overtaken") {
            QVERIFY(session->IsAuthenticated());
            QCOMPARE(session->LastSignIn().user, QStringLiteral("ward"));
            // The session's claim still names ward, so doctor's late token was not stored over
            // ward's.
            QCOMPARE(session->CurrentUserClaim(), QStringLiteral("ward"));
        } else {
            QVERIFY(!session->IsAuthenticated());
            QCOMPARE(session->LastSignIn().user, before.user);
        }
        QCOMPARE(m_app->navigation->calls, left == u"overtaken" ? QStringList{"OpenHome"} : QStringList());
        // The late answer never returned to the screen.
        QVERIFY(!overNavigation->calls.contains(QStringLiteral("Remove")));
        // Only the settings row pushed a page, and only once; the late answer pushed nothing.
        QCOMPARE(rootNavigation->pushes, left == u"settings" ? 1 : 0);
        QStringList toasts;
        for (const auto &toast : m_app->toasts.toasts)
            toasts.append(toast.message);
        // The toasts come from the warning on Back, or from the sign-out refusing the answer; the
        // late answer itself adds none.
        QCOMPARE(toasts, toastKey.isNull() ? QStringList() : QStringList{TranslateExtension::Translate(toastKey)});

        // The next Sign in on the root page goes to the server and is refused there.
        if (root.IsSignedInVisible1())
            root.LogoutCommand()->Execute({});
        m_app->toasts.toasts.clear();
        TypeCredentials(root, QStringLiteral("wrong"));
        root.LoginCommand()->Execute({});
        QTRY_VERIFY(!root.IsBusy());
        // The server gets the doctor's credentials as typed, so no held state intercepts them.
        QCOMPARE(LastTokenRequest(m_app->server), (QStringList{"doctor", "wrong"}));
        QVERIFY(!session->IsAuthenticated());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate("LoginFailed"));
        // No home is opened beyond the one from the overtaken row.
        QCOMPARE(m_app->navigation->calls, left == u"overtaken" ? QStringList{"OpenHome"} : QStringList());
    }

    // Back on the login page over a screen would show that screen, and what it holds unsent,
    // to someone not signed in: it asks first, and the second Back goes to the root page.
    void backOverAScreenAsksThenGoesToTheRoot_data()
    {
        QTest::addColumn<bool>("overScreen");
        QTest::addColumn<QList<bool>>("handled");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("warnings");
        // One Back over a screen gives one "BackDiscards" warning and holds input.
        QTest::newRow("over a screen, Back") << true << QList<bool>{true} << QStringList{"HoldInput"} << 1;
        // A second Back pops to the root and adds no second warning.
        QTest::newRow("over a screen, Back twice")
            << true << QList<bool>{true, true} << QStringList{"HoldInput", "PopToRoot"} << 1;
        // On the root page Back is not handled, so the stack's own Back applies.
        QTest::newRow("the root page") << false << QList<bool>{false, false} << QStringList() << 0;
    }
    void backOverAScreenAsksThenGoesToTheRoot()
    {
        QFETCH(bool, overScreen);
        QFETCH(QList<bool>, handled);
        QFETCH(QStringList, calls);
        QFETCH(int, warnings);
        // The same setup as for a screen whose sign-in has ended: stored address, sign-in,
        // refusal, sign-out. Earlier toasts are cleared so that only Back's toasts are counted.
        StoreAddress(m_app->BaseUrl());
        QCOMPARE(m_app->SignIn(), 0);
        m_app->EndSignIns();
        m_app->session->Logout();
        m_app->toasts.toasts.clear();
        LoginViewModel login;
        const auto navigation = std::make_shared<OverScreenNavigation>();
        login.SetNavigation(navigation);
        // Only a page that returns to a screen asks on Back.
        login.SetReturnsToPage(overScreen);

        for (const bool expected : handled)
            QCOMPARE(login.OnBackButtonPressed(), expected);

        QCOMPARE(navigation->calls, calls);
        QCOMPARE(m_app->toasts.toasts.size(), warnings);
        if (warnings > 0) {
            // The warning is a warning toast, not an error toast.
            QCOMPARE(m_app->toasts.toasts.first().kind, WarningToast);
            QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate("BackDiscards"));
        }
    }
};

// Builds the application object and runs the private slots in order, with init and cleanup around
// each test function.
QTEST_MAIN(TestLoginViewModel)
#include "tst_loginviewmodel.moc"
