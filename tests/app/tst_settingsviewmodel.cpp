// SPDX-License-Identifier: MIT
#include "app/settingskeys.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "tests/support/testcertificates.h"
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/settingsstore.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTest>

using QoAppMobile::iOS::AppText;
using QoAppMobile::iOS::SettingsViewModel;
using WebApis::ShareModels::ServerInfo;

namespace {
const QColor Transparent(0, 0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);
const QColor Warning(0xFF, 0xA5, 0x00);

QString Stored()
{
    return XLibraryToolsIOS::SettingsStore().GetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey));
}

void Store(const QString &address)
{
    XLibraryToolsIOS::SettingsStore store;
    const QString key = QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey);
    if (address.isNull())
        store.RemoveSetting(key);
    else
        store.SetSetting(key, address);
}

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

Q_DECLARE_METATYPE(ServerInfo)

class TestSettingsViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    TestCertificates m_certificates;

    // Runs the test-and-save command for `address` and waits for its end.
    void TestAndSave(SettingsViewModel &viewModel, const QString &address)
    {
        viewModel.SetServerAddress(address);
        viewModel.TestAndSaveCommand()->Execute({});
        QTRY_VERIFY(!viewModel.IsBusy());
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
    void init()
    {
        m_app->Reset();
        Store(m_app->BaseUrl());
    }
    void cleanupTestCase() { m_app.reset(); }

    void appearingShowsDeviceAndCurrentAddress()
    {
        SettingsViewModel viewModel;
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://in-use.example/"));
        viewModel.OnAppearing();
        QCOMPARE(viewModel.DeviceIdText(), QStringLiteral("Device ID: ") + XLibraryToolsIOS::DeviceInfo().GetDeviceId());
        QCOMPARE(viewModel.ServerAddress(), QStringLiteral("http://in-use.example/"));
    }

    void storedAddressTestedAgain()
    {
        SettingsViewModel viewModel;
        const QColor untouched = viewModel.StatusColor5();
        TestAndSave(viewModel, m_app->BaseUrl());

        const Rows rows = RowsOf(viewModel);
        QCOMPARE(rows.colors, (QList<QColor>{Green, Green, Green, Green}));
        QCOMPARE(rows.texts, (QStringList{AppText("ConnectionOk"), "Version: 4.2.0 - loopback test server",
                                          "DB version: 1.0 - demo database", "Name: Tornel demo hospital"}));
        QVERIFY(m_app->toasts.toasts.isEmpty());
        QCOMPARE(Stored(), m_app->BaseUrl());
        QCOMPARE(viewModel.StatusColor5(), untouched);
    }

    void newAddressSavedAfterTest()
    {
        Store(QStringLiteral("http://old.example/"));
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

    void addressWithoutRecordNotSaved_data()
    {
        QTest::addColumn<QString>("address");
        // The server answers 404 below an unknown folder: no record.
        QTest::newRow("answers 404") << m_app->BaseUrl() + QStringLiteral("missing/");
    }
    void addressWithoutRecordNotSaved()
    {
        QFETCH(QString, address);
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://elsewhere.example/"));
        SettingsViewModel viewModel;
        TestAndSave(viewModel, address);

        QCOMPARE(viewModel.StatusColor1(), Red);
        QCOMPARE(viewModel.StatusText1(), AppText("ConnectFailed"));
        QCOMPARE(viewModel.StatusColor2(), Transparent);
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().kind, ErrorToast);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("AddressNotSaved"));
        QCOMPARE(Stored(), m_app->BaseUrl());
        // The client goes back to the stored address, whatever it used before.
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), m_app->BaseUrl());
    }

    // An address is taken with or without its final '/' and stored with one; anything else
    // is refused with a message before any request.
    void addressForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString base = m_app->BaseUrl();
        QTest::newRow("with the final slash") << base << true;
        QTest::newRow("without it") << base.chopped(1) << true;
        QTest::newRow("spaces around") << "  " + base.chopped(1) + " " << true;
        QTest::newRow("no host") << "http://" << false;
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
        Store(QStringLiteral("http://old.example/"));
        SettingsViewModel viewModel;
        m_app->server.Journal().Clear();
        TestAndSave(viewModel, typed);

        if (accepted) {
            QCOMPARE(viewModel.StatusColor1(), Green);
            QCOMPARE(Stored(), m_app->BaseUrl());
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
        m_app->server.Switches().Set("/api/info", {.delay = std::chrono::milliseconds(300)});
        m_app->server.Journal().Clear();
        SettingsViewModel viewModel;
        viewModel.SetServerAddress(m_app->BaseUrl());

        viewModel.TestAndSaveCommand()->Execute({});
        viewModel.TestAndSaveCommand()->Execute({});
        QTRY_COMPARE(m_app->toasts.toasts.size(), 1);
        QTRY_VERIFY(!viewModel.IsBusy());

        QCOMPARE(m_app->toasts.toasts.first().message, AppText("AddressSaved"));
        QCOMPARE(m_app->Reads("/api/info").size(), 1);
    }

    // A token belongs to the server that issued it: saving another server's address ends the
    // sign-in, said so to the sign-in pages, and the other server never sees the token.
    void newServerEndsTheSignIn()
    {
        QCOMPARE(m_app->SignIn(), 0);
        Hospital::HospitalServer second;
        QVERIFY(second.Start());
        const QString secondAddress = QString::fromStdString(second.BaseUrl());
        SettingsViewModel viewModel(m_app->session);
        QSignalSpy ended(m_app->session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded);
        TestAndSave(viewModel, secondAddress);

        QCOMPARE(ended.count(), 1);
        QCOMPARE(Stored(), secondAddress);
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), secondAddress);
        QVERIFY(!m_app->session->IsAuthenticated());
        QVERIFY(!m_app->session->GetHttpClient());
        // Reads now go nowhere with a token; the token is gone for good, also for the first server.
        QCoro::waitFor(TornelAppsDoctorWebApi::PatientDataService().GetReferenceDataAsync());
        QCoro::waitFor(TornelAppsDoctorWebApi::UserInfoService().GetUserInfoAsync());
        for (const auto &request : second.Journal().Requests())
            QVERIFY2(request.Header("Authorization").empty(), request.path.c_str());
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(m_app->BaseUrl());
        QVERIFY(!m_app->session->IsAuthenticated());
    }

    // Saving the address that is already stored changes nothing, the sign-in included.
    void sameServerKeepsTheSignIn()
    {
        QCOMPARE(m_app->SignIn(), 0);
        SettingsViewModel viewModel(m_app->session);
        QSignalSpy ended(m_app->session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded);
        TestAndSave(viewModel, m_app->BaseUrl().chopped(1));

        QVERIFY(m_app->toasts.toasts.isEmpty());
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
        if (!storedBefore)
            Store(QString());
        if (address == QLatin1String("closed")) {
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
        QCOMPARE(m_app->ErrorEntries().size(), 1);
        QCOMPARE(Stored(), storedBefore ? m_app->BaseUrl() : QString());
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
        Hospital::HospitalServer secure(m_certificates.ServerConfig(leaf));
        QVERIFY(secure.Start());
        const auto restoreLocale = qScopeGuard([previous = QLocale()] { QLocale::setDefault(previous); });
        QLocale::setDefault(QLocale(locale));
        SettingsViewModel viewModel;
        TestAndSave(viewModel, QString::fromStdString(secure.BaseUrl()));

        QCOMPARE(viewModel.StatusColor1(), Red);
        QCOMPARE(viewModel.StatusText1(), text);
        QCOMPARE(Stored(), m_app->BaseUrl());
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
        QTest::newRow("neither version: the rule cannot read it")
            << Info("", "", "Ward") << QList<QColor>{Red, Red, Transparent, Transparent}
            << QStringList{"The version \"\" has no major number.", "No version", "", ""};
    }
    void partialRecords()
    {
        QFETCH(ServerInfo, info);
        QFETCH(QList<QColor>, colors);
        QFETCH(QStringList, texts);
        auto session = std::make_shared<ScriptedSession>();
        session->serverInfo = info;
        SettingsViewModel viewModel(session);
        // A new address, so a run that fails before the save leaves the store as it was.
        TestAndSave(viewModel, QStringLiteral("http://partial.example/"));

        const Rows rows = RowsOf(viewModel);
        QCOMPARE(rows.colors, colors);
        QCOMPARE(rows.texts, texts);
        const bool saved = colors.first() == Green;
        QCOMPARE(Stored(), saved ? QStringLiteral("http://partial.example/") : m_app->BaseUrl());
        QCOMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), Stored());
    }

    void runFinishesAfterThePageIsLeft_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("saved");
        QTest::newRow("address that answers") << "" << true;
        // The server answers 404 below an unknown folder: no record.
        QTest::newRow("address without record") << "missing/" << false;
    }
    void runFinishesAfterThePageIsLeft()
    {
        QFETCH(QString, folder);
        QFETCH(bool, saved);
        Store(QStringLiteral("http://old.example/"));
        TornelAppsDoctorWebApi::ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://elsewhere.example/"));
        const QString address = m_app->BaseUrl() + folder;
        auto *viewModel = new SettingsViewModel;
        viewModel->SetServerAddress(address);
        viewModel->TestAndSaveCommand()->Execute({});
        // The doctor goes back while the test is still on its way.
        delete viewModel;

        const QString expected = saved ? address : QStringLiteral("http://old.example/");
        QTRY_COMPARE(TornelAppsDoctorWebApi::ApiConfig::Instance().BaseUrl(), expected);
        QCOMPARE(Stored(), expected);
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText(saved ? "AddressSaved" : "AddressNotSaved"));
    }
};

QTEST_MAIN(TestSettingsViewModel)
#include "tst_settingsviewmodel.moc"
