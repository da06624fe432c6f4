// SPDX-License-Identifier: MIT
#include "app/screens/login/loginviewmodel.h"

#include "app/apptext.h"
#include "app/failuremessage.h"
#include "app/oauthclientsettings.h"
#include "app/returntoroot.h"
#include "app/screenoperation.h"
#include "app/serverversion.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/uinotifications.h"
#include "platform/runtime/failuretext.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/runtime/exceptions.h"
#include "uitools-ios/appversion.h"
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/networkstatus.h"
#include "webapi/apiconfig.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <utility>

using TornelAppsDoctorWebApi::ApiConfig;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
// Raised inside the login flow when the doctor is no longer on the attempt: its page has left
// or is covered, or the attempt was given up. Not a failure: nothing is logged or shown.
struct AttemptOver
{
};

constexpr auto LoginInfoPrefix = "Signed in, app version ";
constexpr auto LogoutText = "Signed out";
constexpr auto ServerVersionTextKey = "ServerTooOld";
constexpr auto FailureTextKey = "LoginFailed";
constexpr auto NetworkFailureTextKey = "OfflineMessage";
constexpr auto ServerUnreachableTextKey = "ServerUnreachable";
constexpr auto NotAuthenticatedTextKey = "NotSignedIn";
constexpr auto BackDiscardsTextKey = "BackDiscards";

// What the pages over the root show was read and recorded under the sign-in that ended: a
// sign-in of another user or on another server starts afresh at home, and those pages go
// (each one tells what it goes with unsent). Nobody but the login flow awaits this.
QCoro::Task<> StartAtHomeAsync(std::shared_ptr<Mvvm::INavigation> navigation,
                               std::shared_ptr<Core::IAppNavigationService> navigationService)
{
    const std::shared_ptr<Mvvm::INavigation> root = navigation->RootNavigation();
    co_await navigation->PopToRootAsync(false);
    co_await navigationService->OpenHomeAsync(root);
}
} // namespace

LoginViewModel::LoginViewModel()
    : LoginViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IApiSession>(),
                     Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

LoginViewModel::LoginViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> session,
                               std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_session(std::move(session))
    , m_navigationService(std::move(navigationService))
    , m_signedIn(m_session->IsAuthenticated())
{
    UpdateSessionFlags(!m_session->IsAuthenticated());
    m_loginCommand = new Mvvm::Command([this] { LoginAsync(); }, [this] { return CanLogin(); }, this);
    m_settingsCommand = new Mvvm::Command([this] { OpenSettingsAsync(); }, {}, this);
    m_logoutCommand = new Mvvm::Command([this] { Logout(); }, {}, this);
    connect(m_session.get(), &TornelAppsDoctorWebApi::IApiSession::SignInEnded, this, &LoginViewModel::OnSignInEnded);
}

void LoginViewModel::SetStatusMessage(const QString &value)
{
    m_statusMessage = value;
    OnPropertyChanged("StatusMessage");
}

void LoginViewModel::SetUserName(const QString &value)
{
    m_userName = value;
    OnPropertyChanged("UserName");
    m_loginCommand->ChangeCanExecute();
}

void LoginViewModel::SetPassword(const QString &value)
{
    m_password = value;
    OnPropertyChanged("Password");
    m_loginCommand->ChangeCanExecute();
}

void LoginViewModel::SetIsSignInVisible1(bool value)
{
    m_isSignInVisible1 = value;
    OnPropertyChanged("IsSignInVisible1");
}

void LoginViewModel::SetIsSignInVisible2(bool value)
{
    m_isSignInVisible2 = value;
    OnPropertyChanged("IsSignInVisible2");
}

void LoginViewModel::SetIsSignInVisible3(bool value)
{
    m_isSignInVisible3 = value;
    OnPropertyChanged("IsSignInVisible3");
}

void LoginViewModel::SetIsSignInVisible4(bool value)
{
    m_isSignInVisible4 = value;
    OnPropertyChanged("IsSignInVisible4");
}

void LoginViewModel::SetIsSignedInVisible1(bool value)
{
    m_isSignedInVisible1 = value;
    OnPropertyChanged("IsSignedInVisible1");
}

void LoginViewModel::SetIsSignedInVisible2(bool value)
{
    m_isSignedInVisible2 = value;
    OnPropertyChanged("IsSignedInVisible2");
}

void LoginViewModel::SetAppVersionText(const QString &value)
{
    m_appVersionText = value;
    OnPropertyChanged("AppVersionText");
}

void LoginViewModel::SetReturnsToPage(bool value)
{
    m_returnsToPage = value;
    if (!value)
        return;
    m_returnsFor = m_session->LastSignIn();
    SetUserName(m_returnsFor.userName);
}

void LoginViewModel::UpdateSessionFlags(bool notAuthenticated)
{
    SetIsSignInVisible1(notAuthenticated);
    SetIsSignInVisible2(notAuthenticated);
    SetIsSignInVisible3(notAuthenticated);
    SetIsSignInVisible4(notAuthenticated);
    SetIsSignedInVisible2(!notAuthenticated);
    SetIsSignedInVisible1(!notAuthenticated);
}

bool LoginViewModel::CanLogin() const
{
    // Showing who is signed in, the command only opens home: the password typed for that
    // sign-in may be gone (it goes whenever a sign-in ends, and the sign-in may have been
    // renewed on another page).
    return ShowsSignedIn() || (!m_userName.isEmpty() && !m_password.isEmpty());
}

bool LoginViewModel::ShowsSignedIn() const
{
    return m_isSignedInVisible1 && m_session->IsAuthenticated();
}

void LoginViewModel::OnAppearing()
{
    SetAppVersionText(XLibraryToolsIOS::AppVersion().GetVersion());
    const bool authenticated = m_session->IsAuthenticated();
    // A sign-in also ends without SignInEnded once ApiConfig's address is no longer the
    // token's: on a shared device the password goes then too, as at sign-out.
    if (m_signedIn && !authenticated)
        SetPassword(QStringLiteral(""));
    m_signedIn = authenticated;
    UpdateSessionFlags(!authenticated);
    m_loginCommand->ChangeCanExecute();
}

bool LoginViewModel::OnBackButtonPressed()
{
    if (!m_returnsToPage)
        return false;
    const std::shared_ptr<Mvvm::INavigation> navigation = Navigation();
    if (!m_discardAsked) {
        m_discardAsked = true;
        UiNotifications::ShowWarningToast(AppText(BackDiscardsTextKey));
        // The second tap of a double tap is no answer to the question.
        navigation->HoldInput();
        return true;
    }
    GiveUpSignIn();
    ReturnToRoot(navigation, FullTypeName(*this));
    return true;
}

void LoginViewModel::OnSignInEnded()
{
    m_signedIn = false;
    SetPassword(QStringLiteral(""));
    UpdateSessionFlags(true);
}

QCoro::Task<> LoginViewModel::LoginAsync()
{
    if (IsBusy())
        co_return;
    SetStatusMessage(QStringLiteral(""));
    SetIsBusy(true);
    const quint64 attempt = ++m_attempt;
    // The page may be gone when a wait ends; nothing of this object is touched then.
    const ScreenOperation operation(*this);
    const auto session = m_session;
    const auto stillOn = [&operation, this, attempt] { return operation.PageInFront() && m_attempt == attempt; };
    // A sign-in that this attempt made and has not finished: taken back however the attempt
    // ends short of home, or the next Sign in would let anyone in without a password.
    quint64 unfinished = 0;
    try {
        // Only a page that shows who is signed in goes on with the sign-in held; one that shows
        // the sign-in fields signs in with what was typed there.
        quint64 signIn = session->SignInId();
        if (!ShowsSignedIn()) {
            session->Configure(ApiConfig::Instance().BaseUrl(), OAuthClientSettings::OAuthClientId(),
                               OAuthClientSettings::OAuthClientSecret());
            WebApis::ShareModels::LoginCredentials credentials;
            credentials.UserName = m_userName;
            credentials.Password = m_password;
            const QString deviceId = XLibraryToolsIOS::DeviceInfo().GetDeviceId();
            const bool stored = co_await session->Login(std::move(credentials), deviceId) == 0;
            signIn = stored ? session->SignInId() : 0;
            unfinished = signIn;
            if (!stillOn())
                throw AttemptOver();
            m_attemptSignIn = signIn;
        }
        if (signIn == 0)
            throw Runtime::Exception(QString::fromLatin1(NotAuthenticatedMarker));

        WebApiLog::LogInfo(FullTypeName(*this), QString::fromLatin1(LoginInfoPrefix) + m_appVersionText);
        const auto serverInfo = co_await session->TestServerAsync(ApiConfig::Instance().BaseUrl());
        if (!stillOn())
            throw AttemptOver();
        // Signed out meanwhile (another address saved, a refusal seen elsewhere).
        if (session->SignInId() != signIn)
            throw Runtime::Exception(QString::fromLatin1(NotAuthenticatedMarker));
        if (!serverInfo)
            throw Runtime::NullReferenceException(QStringLiteral("The server gave no server information."));
        if (!ServerVersion::IsSupported(serverInfo->Version))
            UiNotifications::ShowErrorToast(AppText(ServerVersionTextKey).arg(serverInfo->Version));

        // The sign-in is finished and stays, whatever becomes of the move to the next page.
        unfinished = 0;
        m_attemptSignIn = 0;
        m_signedIn = true;
        if (!m_returnsToPage)
            co_await m_navigationService->OpenHomeAsync(Navigation());
        else if (session->LastSignIn().IsSameUserAndServer(m_returnsFor))
            co_await Navigation()->RemoveAsync(this);
        else
            co_await StartAtHomeAsync(Navigation(), m_navigationService);
    } catch (const AttemptOver &) {
        // The doctor has moved on: its outcome is nobody's, and it shows nothing.
    } catch (...) {
        operation.LogFailure();
        if (stillOn())
            ShowLoginFailure(MessageOf(std::current_exception()));
    }
    session->TakeBackSignIn(unfinished);
    if (!operation.PageGone() && m_attempt == attempt) {
        m_attemptSignIn = 0;
        SetIsBusy(false);
    }
}

void LoginViewModel::GiveUpSignIn()
{
    if (!IsBusy())
        return;
    ++m_attempt;
    m_session->TakeBackSignIn(std::exchange(m_attemptSignIn, 0));
    SetIsBusy(false);
}

void LoginViewModel::ShowLoginFailure(const QString &message)
{
    if (message.contains(QLatin1String(FailureMarker)))
        UiNotifications::ShowErrorToast(AppText(FailureTextKey));
    else if (message.contains(QLatin1String(NotAuthenticatedMarker))
             && !message.contains(QLatin1String(NetworkFailureMarker)))
        UiNotifications::ShowErrorToast(AppText(NotAuthenticatedTextKey));
    else if (const QString tlsFailure = TlsFailureText(message); !tlsFailure.isNull())
        // The server answers but its certificate was refused: unreachable would mislead.
        UiNotifications::ShowErrorToast(tlsFailure);
    else
        // Every other failed sign-in says why too: a connection that failed, a server that
        // stalled or answered with an error. With the network up, that is the server's end.
        UiNotifications::ShowErrorToast(AppText(XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable()
                                                    ? ServerUnreachableTextKey
                                                    : NetworkFailureTextKey));
}

QCoro::Task<> LoginViewModel::OpenSettingsAsync()
{
    // The doctor who opens the settings during a sign-in is most likely changing the server
    // it goes to: the sign-in ends first, and its answer, when it comes, acts on nothing.
    GiveUpSignIn();
    const ScreenOperation operation(*this);
    try {
        auto page = Mvvm::ViewFactory::CreatePage<SettingsViewModel>();
        co_await Navigation()->PushAsync(std::move(page), true);
    } catch (...) {
        operation.LogFailure();
    }
}

void LoginViewModel::Logout()
{
    WebApiLog::LogDebug(FullTypeName(*this), QString::fromLatin1(LogoutText));
    GiveUpSignIn();
    m_session->Logout();
    m_signedIn = false;
    SetUserName(QStringLiteral(""));
    SetPassword(QStringLiteral(""));
    UpdateSessionFlags(true);
}

} // namespace QoAppMobile::iOS
