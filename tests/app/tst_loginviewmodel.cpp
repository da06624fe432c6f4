// SPDX-License-Identifier: MIT
#include "app/screens/login/loginviewmodel.h"
#include "app/serverversion.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "translator/translateextension.h"
#include "uitools-ios/appversion.h"
#include "uitools-ios/networkstatus.h"

#include <QSignalSpy>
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

    void failedLoginShowsMarkerToast_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("clientSecret");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("wrong password") << QString() << "wrong" << QByteArray() << "LoginFailed";
        QTest::newRow("wrong client secret") << QString() << "demo1234" << QByteArray("not-the-secret") << "NotSignedIn";
        QTest::newRow("server unreachable") << ClosedAddress() << "demo1234" << QByteArray() << ConnectionFailedKey();
    }
    void failedLoginShowsMarkerToast()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(QByteArray, clientSecret);
        QFETCH(QString, toastKey);
        if (!address.isNull())
            TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(address);
        if (!clientSecret.isNull())
            qputenv("TORNEL_OAUTH_CLIENT_SECRET", clientSecret);
        LoginViewModel viewModel;
        TypeCredentials(viewModel, password);

        viewModel.LoginCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());
        qunsetenv("TORNEL_OAUTH_CLIENT_SECRET");

        QVERIFY(m_app->navigation->calls.isEmpty());
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, TranslateExtension::Translate(toastKey));
        QVERIFY(!m_app->ErrorEntries().isEmpty());
        QVERIFY(!m_app->ErrorEntries().join(' ').contains(QLatin1String("not-the-secret")));
    }

    void failureMessagePicksOneToast_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("failure and network markers") << "400 Connection reset" << "LoginFailed";
        QTest::newRow("network marker") << "Connection refused" << ConnectionFailedKey();
        QTest::newRow("network before not-authenticated") << "401 Connection closed" << ConnectionFailedKey();
        QTest::newRow("not-authenticated marker") << "status 401" << "NotSignedIn";
        QTest::newRow("no marker") << "Something else" << QString();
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
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("home");
        QTest::newRow("required version") << QString::fromLatin1(QoAppMobile::iOS::RequiredServerVersion) << false << true;
        QTest::newRow("greater major, smaller minor") << "9.0" << false << true;
        QTest::newRow("smaller major, greater minor") << "3.9" << true << true;
        QTest::newRow("unreadable version") << "beta" << false << false;
    }
    void serverVersionWarnsAndOpensHome()
    {
        QFETCH(QString, version);
        QFETCH(bool, warned);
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
        QCOMPARE(m_app->toasts.toasts.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(m_app->toasts.toasts.first().message, AppText("ServerTooOld").arg(version));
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
};

QTEST_MAIN(TestLoginViewModel)
#include "tst_loginviewmodel.moc"
