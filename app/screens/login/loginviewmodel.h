// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "webapi/iapisession.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// The login screen, root of the navigation stack: signs the doctor in with the session,
/// checks the server's version, opens the home screen; also logs out and opens the settings.
class LoginViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *LoginCommand READ LoginCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *SettingsCommand READ SettingsCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *LogoutCommand READ LogoutCommand CONSTANT)
    Q_PROPERTY(QString StatusMessage READ StatusMessage WRITE SetStatusMessage NOTIFY StatusMessageChanged)
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName NOTIFY UserNameChanged)
    Q_PROPERTY(QString Password READ Password WRITE SetPassword NOTIFY PasswordChanged)
    Q_PROPERTY(bool IsSignInVisible1 READ IsSignInVisible1 WRITE SetIsSignInVisible1 NOTIFY IsSignInVisible1Changed)
    Q_PROPERTY(bool IsSignInVisible2 READ IsSignInVisible2 WRITE SetIsSignInVisible2 NOTIFY IsSignInVisible2Changed)
    Q_PROPERTY(bool IsSignInVisible3 READ IsSignInVisible3 WRITE SetIsSignInVisible3 NOTIFY IsSignInVisible3Changed)
    Q_PROPERTY(bool IsSignInVisible4 READ IsSignInVisible4 WRITE SetIsSignInVisible4 NOTIFY IsSignInVisible4Changed)
    Q_PROPERTY(bool IsSignedInVisible1 READ IsSignedInVisible1 WRITE SetIsSignedInVisible1 NOTIFY IsSignedInVisible1Changed)
    Q_PROPERTY(bool IsSignedInVisible2 READ IsSignedInVisible2 WRITE SetIsSignedInVisible2 NOTIFY IsSignedInVisible2Changed)
    Q_PROPERTY(QString AppVersionText READ AppVersionText WRITE SetAppVersionText NOTIFY AppVersionTextChanged)
    Q_PROPERTY(bool ReturnsToPage READ ReturnsToPage WRITE SetReturnsToPage)

public:
    /// Markers searched for (ordinal) in a failed login's message to pick its toast.
    static constexpr auto FailureMarker = "400";
    static constexpr auto NetworkFailureMarker = "Con";
    /// Also the message of the failure raised when the sign-in ended without a token.
    static constexpr auto NotAuthenticatedMarker = "401";

    /// Resolves the session and the navigation service from the service locator.
    LoginViewModel();
    LoginViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> session,
                   std::shared_ptr<Core::IAppNavigationService> navigationService);

    Mvvm::Command *LoginCommand() const { return m_loginCommand; }
    Mvvm::Command *SettingsCommand() const { return m_settingsCommand; }
    Mvvm::Command *LogoutCommand() const { return m_logoutCommand; }

    const QString &StatusMessage() const { return m_statusMessage; }
    void SetStatusMessage(const QString &value);
    const QString &UserName() const { return m_userName; }
    /// Stores, notifies, then has LoginCommand's controls ask CanLogin again.
    void SetUserName(const QString &value);
    const QString &Password() const { return m_password; }
    void SetPassword(const QString &value);
    bool IsSignInVisible1() const { return m_isSignInVisible1; }
    void SetIsSignInVisible1(bool value);
    bool IsSignInVisible2() const { return m_isSignInVisible2; }
    void SetIsSignInVisible2(bool value);
    bool IsSignInVisible3() const { return m_isSignInVisible3; }
    void SetIsSignInVisible3(bool value);
    bool IsSignInVisible4() const { return m_isSignInVisible4; }
    void SetIsSignInVisible4(bool value);
    bool IsSignedInVisible1() const { return m_isSignedInVisible1; }
    void SetIsSignedInVisible1(bool value);
    bool IsSignedInVisible2() const { return m_isSignedInVisible2; }
    void SetIsSignedInVisible2(bool value);
    const QString &AppVersionText() const { return m_appVersionText; }
    void SetAppVersionText(const QString &value);

    /// Shown over a page whose send the server refused for the sign-in: the page is for
    /// signing the same user in again on the same server. Setting it takes the sign-in that
    /// ended from the session and shows its user name. A sign-in of that user on that server
    /// goes back to the page underneath; any other goes home, and every page but the root
    /// goes with what it held.
    bool ReturnsToPage() const { return m_returnsToPage; }
    void SetReturnsToPage(bool value);

    /// Shows the sign-in controls when `notAuthenticated`, the signed-in ones otherwise.
    void UpdateSessionFlags(bool notAuthenticated);
    /// Both the user name and the password are typed, or the page shows who is signed in.
    bool CanLogin() const;

    /// Refreshes the version text and the session flags; empties the password when the
    /// sign-in has ended since the page was last shown.
    void OnAppearing() override;
    /// Over a page whose send the sign-in's end stopped, Back never shows that page again to
    /// someone not signed in: the first Back asks, the second ends a sign-in still running and
    /// goes to the root page, and the pages between go with what they held unsent.
    bool OnBackButtonPressed() override;

Q_SIGNALS:
    void StatusMessageChanged();
    void UserNameChanged();
    void PasswordChanged();
    void IsSignInVisible1Changed();
    void IsSignInVisible2Changed();
    void IsSignInVisible3Changed();
    void IsSignInVisible4Changed();
    void IsSignedInVisible1Changed();
    void IsSignedInVisible2Changed();
    void AppVersionTextChanged();

private:
    /// The session's sign-in ended, maybe while this page shows: the signed-in view goes and
    /// the password with it, so that it is never sent for another sign-in.
    void OnSignInEnded();
    /// The signed-in view shows, and the session holds a sign-in.
    bool ShowsSignedIn() const;
    /// A sign-in either finishes (home or the page underneath opens) or leaves nothing behind;
    /// only the latest attempt of a page in front goes on after a wait.
    QCoro::Task<> LoginAsync();
    /// Ends the sign-in running on this page, if any: what it signed in is taken back, and its
    /// answer, when it comes, acts on nothing.
    void GiveUpSignIn();
    QCoro::Task<> OpenSettingsAsync();
    void Logout();
    void ShowLoginFailure(const QString &message);

    std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> m_session;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    Mvvm::Command *m_loginCommand = nullptr;
    Mvvm::Command *m_settingsCommand = nullptr;
    Mvvm::Command *m_logoutCommand = nullptr;
    QString m_statusMessage;
    QString m_userName;
    QString m_password;
    bool m_isSignInVisible1 = false;
    bool m_isSignInVisible2 = false;
    bool m_isSignInVisible3 = false;
    bool m_isSignInVisible4 = false;
    bool m_isSignedInVisible1 = false;
    bool m_isSignedInVisible2 = false;
    QString m_appVersionText;
    /// The session was signed in when this screen last looked.
    bool m_signedIn = false;
    bool m_returnsToPage = false;
    /// Counts the sign-in attempts of this page and the ones given up: an attempt goes on after
    /// a wait only while it is the latest.
    quint64 m_attempt = 0;
    /// The sign-in that the running attempt made and has not finished (SignInId), or 0.
    quint64 m_attemptSignIn = 0;
    /// Back was pressed once over the page underneath, and the doctor told what a second one does.
    bool m_discardAsked = false;
    /// The sign-in whose pages lie under this one, when it returns to them.
    TornelAppsDoctorWebApi::SignInRecord m_returnsFor;
};

} // namespace QoAppMobile::iOS
