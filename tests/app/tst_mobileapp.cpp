// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "app/settingskeys.h"
#include "platform/ios/forms.h"
#include "platform/ios/iapplicationhost.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/servicelocator.h"
#include "tests/support/serverfixture.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/apiconfig.h"
#include "webapi/iapisession.h"
#include "webapi/iuserinfoservice.h"
#include "webapi/patientdataservice.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using QoAppMobile::iOS::MobileApp;
using TornelAppsDoctorWebApi::ApiConfig;

namespace {
// Converted once from the settings key constant and used both to seed the stored server address
// and to read it back after the app has started.
const QString AddressKey = QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey);
// Debug entries are matched on their first field against this name, so only lines logged under the
// application's own type are counted.
const QString AppTypeName = QStringLiteral("QoAppMobile::iOS::MobileApp");

/// An application host whose hooks are plain handlers the test can fire.
class FakeHost : public IOS::IApplicationHost
{
public:
    // The handler array is indexed by the hook's enum value, so every hook passed here must lie
    // below HookCount.
    Handler GetHook(Hook hook) const override { return m_hooks[static_cast<int>(hook)]; }
    void SetHook(Hook hook, Handler handler) override { m_hooks[static_cast<int>(hook)] = std::move(handler); }
    void Fire(Hook hook) const
    {
        // An empty slot is skipped; a set handler is called with a null sender and an empty
        // QVariant, the only arguments the test ever gives.
        if (const Handler &handler = m_hooks[static_cast<int>(hook)])
            handler(nullptr, {});
    }

private:
    // One slot per hook, each empty until SetHook fills it.
    Handler m_hooks[HookCount];
};

// Keeps, in logging order, the text of each debug entry from the application type; entries at
// other levels or from other sources are dropped, so the counts in the tests see only the app's
// own debug lines.
QStringList DebugTexts(const RecordingRemoteLog &log)
{
    QStringList texts;
    for (const auto &entry : log.entries) {
        if (entry.level == QLatin1String("debug") && entry.first == AppTypeName)
            texts.append(entry.second);
    }
    return texts;
}
} // namespace

class TestMobileApp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

    /// A container installed before the app starts: what the login page needs and a log that
    /// keeps what it is sent.
    std::shared_ptr<RecordingRemoteLog> InstallRecordingLocator(std::shared_ptr<FakeHost> host = nullptr)
    {
        // Built before any MobileApp so the app finds it already current; the host is registered
        // only when one is passed, so the other tests leave IApplicationHost unregistered.
        auto container = std::make_shared<Mvvm::ServiceContainer>();
        // A singleton, so every resolve of the session returns the same object.
        container->RegisterSingleton<TornelAppsDoctorWebApi::IApiSession, TornelAppsDoctorWebApi::ApiSession>();
        container->Register<TornelAppsDoctorWebApi::IPatientDataService, TornelAppsDoctorWebApi::PatientDataService>();
        container->Register<QoAppMobile::Core::IAppNavigationService, QoAppMobile::iOS::AppNavigationService>();
        auto log = std::make_shared<RecordingRemoteLog>();
        container->RegisterInstance<TornelAppsDoctorWebApi::IRemoteLog>(log);
        if (host)
            container->RegisterInstance<IOS::IApplicationHost>(host);
        // Must come before the MobileApp is constructed; installedLocatorIsKept checks that the
        // app then uses this container and does not replace it.
        Mvvm::ServiceLocator::SetLocationProvider(container);
        return log;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Points configuration reads and the settings store at the temporary folder, so stored
        // server addresses never touch the real user configuration; this has to happen before
        // anything reads settings.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        IOS::Forms::Init();
    }

    // Each test starts with no container, so a MobileApp built without InstallRecordingLocator
    // makes its own, as oneSessionAndOneLocatorPerProcess relies on.
    void init() { Mvvm::ServiceLocator::SetLocationProvider(nullptr); }

    void storedAddressBecomesBaseUrl_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // A null QString means no stored setting at all; the test then skips SetSetting and
        // expects the default address to be written back.
        QTest::newRow("first start stores the default") << QString() << MobileApp::DefaultServerAddress();
        QTest::newRow("stored address kept") << "http://10.1.2.3:8443/" << "http://10.1.2.3:8443/";
        // An empty string differs from a null one: a stored empty address must stay empty rather
        // than be replaced by the default.
        QTest::newRow("stored empty address kept") << "" << "";
    }
    void storedAddressBecomesBaseUrl()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        XLibraryToolsIOS::SettingsStore settings;
        // Removed first so the value from an earlier row does not carry over into this one.
        settings.RemoveSetting(AddressKey);
        if (!stored.isNull())
            settings.SetSetting(AddressKey, stored);
        // A different base URL beforehand proves that the app overwrote it from the setting
        // instead of leaving the old value.
        ApiConfig::Instance().SetBaseUrl(QStringLiteral("http://previous/"));

        MobileApp app;

        QCOMPARE(settings.GetSetting(AddressKey), expected);
        // The null checks tell the empty-address row apart from a key that was never written.
        QVERIFY(!settings.GetSetting(AddressKey).isNull());
        QCOMPARE(ApiConfig::Instance().BaseUrl(), expected);
        QVERIFY(!ApiConfig::Instance().BaseUrl().isNull());
        QVERIFY(app.MainPage());
        // A fresh app shows exactly one page on its main stack.
        QCOMPARE(app.MainPage()->Pages().size(), 1);
    }

    void oneSessionAndOneLocatorPerProcess()
    {
        MobileApp first;
        Mvvm::ServiceContainer *locator = &Mvvm::ServiceLocator::Current();
        const auto session = locator->Resolve<TornelAppsDoctorWebApi::IApiSession>();
        QVERIFY(session);
        QCOMPARE(locator->Resolve<TornelAppsDoctorWebApi::IApiSession>(), session);

        // A second app in the same process must reuse the first app's container and session rather
        // than install new ones.
        MobileApp second;
        QCOMPARE(&Mvvm::ServiceLocator::Current(), locator);
        QCOMPARE(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IApiSession>(), session);
    }

    void installedLocatorIsKept()
    {
        InstallRecordingLocator();
        Mvvm::ServiceContainer *locator = &Mvvm::ServiceLocator::Current();
        MobileApp app;
        QCOMPARE(&Mvvm::ServiceLocator::Current(), locator);
        // The app keeps the installed container as it is and adds no user info service to it.
        QVERIFY(!locator->IsRegistered<TornelAppsDoctorWebApi::IUserInfoService>());
    }

    void hostHooksWriteDebugEntriesAfterEarlierHandlers()
    {
        auto host = std::make_shared<FakeHost>();
        QStringList order;
        // This handler is set before the app starts; the last check requires it to keep running
        // alongside the app's own handler.
        host->SetHook(IOS::IApplicationHost::Hook::Activated, [&order](QObject *, const QVariant &) { order << "earlier"; });
        const auto log = InstallRecordingLocator(host);
        MobileApp first;

        for (int hook = 0; hook < IOS::IApplicationHost::HookCount; ++hook)
            host->Fire(static_cast<IOS::IApplicationHost::Hook>(hook));
        const QStringList texts = DebugTexts(*log);
        QCOMPARE(texts.size(), IOS::IApplicationHost::HookCount);
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), IOS::IApplicationHost::HookCount);
        QCOMPARE(texts.at(static_cast<int>(IOS::IApplicationHost::Hook::Started)), QStringLiteral("App started"));
        QCOMPARE(order, QStringList{"earlier"});

        // A second application object adds its handlers beside the first one's.
        MobileApp second;
        // Cleared so the next count holds only the entries of this one Activated fire.
        log->entries.clear();
        host->Fire(IOS::IApplicationHost::Hook::Activated);
        // Two entries, one from each application object's handler.
        QCOMPARE(DebugTexts(*log).size(), 2);
        QCOMPARE(order, (QStringList{"earlier", "earlier"}));
    }

    void lifeCycleFollowsTheApplicationState_data()
    {
        QTest::addColumn<QList<Qt::ApplicationState>>("states");
        QTest::addColumn<QStringList>("entries");
        using S = Qt::ApplicationState;
        QTest::newRow("start only") << QList<S>{} << QStringList{"App started"};
        QTest::newRow("sleep and resume")
            << QList<S>{Qt::ApplicationInactive, Qt::ApplicationActive}
            << QStringList{"App started", "App went to sleep", "App resumed"};
        QTest::newRow("one sleep through inactive, hidden, suspended")
            << QList<S>{Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended}
            << QStringList{"App started", "App went to sleep"};
        QTest::newRow("active again without sleeping") << QList<S>{Qt::ApplicationActive} << QStringList{"App started"};
    }
    void lifeCycleFollowsTheApplicationState()
    {
        QFETCH(QList<Qt::ApplicationState>, states);
        QFETCH(QStringList, entries);
        const auto log = InstallRecordingLocator();
        MobileApp app;
        // Start is called twice, yet every row expects a single "App started", so a repeated Start
        // must add no entry.
        app.Start();
        app.Start();
        for (Qt::ApplicationState state : states)
            Q_EMIT qGuiApp->applicationStateChanged(state);
        QCOMPARE(DebugTexts(*log), entries);
    }

    void resourcesHoldTheEmptyFieldStyle()
    {
        InstallRecordingLocator();
        MobileApp app;
        auto *style = qvariant_cast<QObject *>(app.Resource(QStringLiteral("emptyField")));
        QVERIFY(style);
        QVERIFY(style->property("textColor").value<QColor>().isValid());
        // An unknown resource name yields an invalid QVariant rather than a null object.
        QVERIFY(!app.Resource(QStringLiteral("noSuchResource")).isValid());
    }

    // Clears the container so it is not held past the last test.
    void cleanupTestCase() { Mvvm::ServiceLocator::SetLocationProvider(nullptr); }
};

// QTEST_MAIN creates the GUI application object that qGuiApp in the life cycle test needs.
QTEST_MAIN(TestMobileApp)
#include "tst_mobileapp.moc"
