// SPDX-License-Identifier: MIT
#include "app/mobileapp.h"

#include "app/appnavigationservice.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "app/pagelayout.h"
#include "app/settingskeys.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "controls/controlslibrarymarker.h"
#include "platform/ios/forms.h"
#include "platform/ios/iapplicationhost.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/mvvm/viewfactory.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/apiconfig.h"
#include "webapi/apisession.h"
#include "webapi/codelookupservice.h"
#include "webapi/daterangelistservice.h"
#include "webapi/fulltypename.h"
#include "webapi/grouplistservice.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/remotelogservice.h"
#include "webapi/userinfoservice.h"
#include "webapi/webapilog.h"

#include <array>

namespace QoAppMobile::iOS {

using namespace TornelAppsDoctorWebApi;

namespace {
// Shared by OnStart and by the host's Started hook in HookTexts, so both write the same debug
// text.
constexpr auto StartText = "App started";
constexpr auto SleepText = "App went to sleep";
constexpr auto ResumeText = "App resumed";

/// The debug texts of the application host's hooks, in the order the handlers are attached.
constexpr std::array<std::pair<IOS::IApplicationHost::Hook, const char *>, IOS::IApplicationHost::HookCount> HookTexts{{
    {IOS::IApplicationHost::Hook::Launched, "Host launched"},
    {IOS::IApplicationHost::Hook::Activated, "Host activated"},
    {IOS::IApplicationHost::Hook::EnteringForeground, "Host enters foreground"},
    {IOS::IApplicationHost::Hook::ResignedActive, "Host resigns active"},
    {IOS::IApplicationHost::Hook::EnteredBackground, "Host in background"},
    {IOS::IApplicationHost::Hook::Started, StartText},
    {IOS::IApplicationHost::Hook::Terminating, "Host terminating"},
}};

// The app-wide layout that InitializeLayout loads, in the same module folder that PageLayout
// builds page addresses from.
const QUrl ResourcesLayout(QStringLiteral("qrc:/qt-project.org/imports/QoAppMobile/iOS/MobileApp.qml"));
} // namespace

// TORNEL_DEFAULT_SERVER_ADDRESS must be defined as a string literal at build time, because
// QStringLiteral only accepts a literal.
QString MobileApp::DefaultServerAddress()
{
    return QStringLiteral(TORNEL_DEFAULT_SERVER_ADDRESS);
}

// The order matters: ConfigureServices installs the service locator and copies the server address
// before CreateRootPage creates the login page, and SetMainPage takes ownership of the stack it
// returns.
MobileApp::MobileApp()
{
    InitializeLayout();
    ConfigureServices();
    SetMainPage(CreateRootPage());
}

void MobileApp::InitializeLayout()
{
    LoadResources(ResourcesLayout);
}

void MobileApp::ConfigureServices()
{
    // The server address lives under ServerAddressKey in the settings store; ApiConfig only
    // receives a copy of it.
    XLibraryToolsIOS::SettingsStore settings;
    const QString key = QString::fromLatin1(ServerAddressKey);
    try {
        // An empty address counts as stored: only a missing one gets the default.
        if (settings.GetSetting(key).isNull())
            settings.SetSetting(key, DefaultServerAddress());
    } catch (const std::exception &failure) {
        // A failure while storing the default is only traced. The address is then read again below
        // from whatever the store holds.
        WebApiLog::LogTrace(FullTypeName(*this), QString::fromUtf8(failure.what()));
    }
    // Whatever is stored reaches ApiConfig unchanged, including an empty address that a user
    // saved.
    ApiConfig::Instance().SetBaseUrl(settings.GetSetting(key));

    // Constructed only for what its construction does; the object itself is never used.
    [[maybe_unused]] CustomRenderer::ControlsLibraryMarker marker;

    // An already installed provider is left in place, so none of the registrations below replace
    // its own.
    if (!Mvvm::ServiceLocator::IsLocationProviderSet()) {
        // IApiSession is the only singleton registration; every other service uses Register.
        auto container = std::make_shared<Mvvm::ServiceContainer>();
        // One session per process: the login stores the token in it, everyone else reads it.
        container->RegisterSingleton<IApiSession, ApiSession>();
        container->Register<IParameterService, ParameterService>();
        container->Register<IRemoteLog, RemoteLogService>();
        container->Register<IPatientDataService, PatientDataService>();
        container->Register<IDateRangeListService, DateRangeListService>();
        container->Register<IGroupListService, GroupListService>();
        container->Register<IUserInfoService, UserInfoService>();
        container->Register<ICodeLookupService, CodeLookupService>();
        container->Register<Core::IAppNavigationService, AppNavigationService>();
        Mvvm::ServiceLocator::SetLocationProvider(std::move(container));
    }
    // Runs whether or not this call installed the locator, and looks up the host in whichever
    // locator is current.
    AttachHostHooks();
}

// Wraps each of the host's hooks so it first calls the handler already set, then writes the hook's
// debug text.
void MobileApp::AttachHostHooks()
{
    // Without a registered host, or when it resolves to null, no hook is touched.
    Mvvm::ServiceContainer &locator = Mvvm::ServiceLocator::Current();
    if (!locator.IsRegistered<IOS::IApplicationHost>())
        return;
    const std::shared_ptr<IOS::IApplicationHost> host = locator.Resolve<IOS::IApplicationHost>();
    if (!host)
        return;
    const QString typeName = FullTypeName(*this);
    // Attaches one handler per entry of HookTexts. Calling this twice nests the wrappers, so each
    // text would then be logged twice.
    for (const auto &[hook, text] : HookTexts) {
        // The earlier handler is captured by value, so the chain keeps working after SetHook
        // replaces it.
        IOS::IApplicationHost::Handler earlier = host->GetHook(hook);
        // Captures copies of the type name and the text, not this, so the handler never touches
        // the MobileApp object.
        host->SetHook(hook, [earlier, typeName, text](QObject *sender, const QVariant &arguments) {
            if (earlier)
                earlier(sender, arguments);
            WebApiLog::LogDebug(typeName, QString::fromLatin1(text));
        });
    }
}

// Every view model must be registered here before CreatePage can build its page.
std::unique_ptr<Mvvm::NavigationPage> MobileApp::CreateRootPage()
{
    // Each name maps to a page file in the module, e.g. "LoginPage" becomes
    // qrc:/qt-project.org/imports/QoAppMobile/iOS/LoginPage.qml.
    Mvvm::ViewFactory::Register<LoginViewModel>(PageLayout(u"LoginPage"));
    Mvvm::ViewFactory::Register<SettingsViewModel>(PageLayout(u"SettingsPage"));
    Mvvm::ViewFactory::Register<HomeViewModel>(PageLayout(u"HomePage"));
    Mvvm::ViewFactory::Register<PatientSearchViewModel>(PageLayout(u"PatientSearchPage"));
    Mvvm::ViewFactory::Register<WorkItemListViewModel>(PageLayout(u"WorkItemListPage"));
    Mvvm::ViewFactory::Register<DateRangeListViewModel>(PageLayout(u"DateRangeListPage"));
    Mvvm::ViewFactory::Register<DictationViewModel>(PageLayout(u"DictationPage"));
    Mvvm::ViewFactory::Register<PhotoCaptureViewModel>(PageLayout(u"PhotoCapturePage"));
    Mvvm::ViewFactory::Register<PatientListViewModel>(PageLayout(u"PatientListPage"));
    Mvvm::ViewFactory::Register<GroupListViewModel>(PageLayout(u"GroupListPage"));
    Mvvm::ViewFactory::Register<PatientFileViewModel>(PageLayout(u"PatientFilePage"));
    // Dereferences the engine that IOS::Forms provides, so the toolkit must be initialised before
    // this runs. The login page becomes the root of the stack.
    return std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<LoginViewModel>());
}

void MobileApp::OnStart()
{
    // Each lifecycle override only writes a debug entry under the app's full type name.
    WebApiLog::LogDebug(FullTypeName(*this), QString::fromLatin1(StartText));
}

void MobileApp::OnSleep()
{
    WebApiLog::LogDebug(FullTypeName(*this), QString::fromLatin1(SleepText));
}

void MobileApp::OnResume()
{
    WebApiLog::LogDebug(FullTypeName(*this), QString::fromLatin1(ResumeText));
}

} // namespace QoAppMobile::iOS
