// SPDX-License-Identifier: MIT
#include "app/screens/settings/settingsviewmodel.h"

#include "app/apptext.h"
#include "app/failuremessage.h"
#include "app/screenoperation.h"
#include "app/serverversion.h"
#include "app/settingskeys.h"
#include "app/uinotifications.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "uitools-ios/deviceinfo.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/apiconfig.h"
#include "webapi/fulltypename.h"
#include "webapi/serveraddress.h"
#include "webapi/webapilog.h"

#include <optional>

using TornelAppsDoctorWebApi::ApiConfig;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto DeviceLabel = "Device ID: ";
constexpr auto DeviceIdFailureText = "No device ID";
constexpr auto ConnectionSucceededKey = "ConnectionOk";
constexpr auto ConnectionFailedKey = "ConnectFailed";
constexpr auto VersionPrefix = "Version: ";
constexpr auto Separator = " - ";
constexpr auto VersionMissingText = "No version";
constexpr auto SecondVersionPrefix = "DB version: ";
constexpr auto SecondVersionMissingText = "No DB version";
constexpr auto LabelPrefix = "Name: ";
constexpr auto LabelMissingText = "No name";
constexpr auto SavedKey = "AddressSaved";
constexpr auto NotSavedKey = "AddressNotSaved";
constexpr auto InvalidAddressText = "Enter an address such as https://server/ (http or https)";
// Row 1 of a failed test: the failure, then why on a line of its own.
constexpr auto ReasonSeparator = "\n";
constexpr auto DroppedTestText = "Test of %1 ended after its page was left or a newer test began (%2); nothing stored.";

const QColor Transparent(0, 0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);


QString Row(const char *prefix, const QString &value, const QString &detail)
{
    return QString::fromLatin1(prefix) + value + QLatin1String(Separator) + detail;
}

// Whether `address` names the server stored; comparing with nothing stored is a failure like
// any other of the run.
bool IsStored(const QString &address)
{
    const QString stored = XLibraryToolsIOS::SettingsStore().GetSetting(QString::fromLatin1(ServerAddressKey));
    if (stored.isNull())
        throw Runtime::NullReferenceException(QStringLiteral("No server address is stored."));
    return TornelAppsDoctorWebApi::ServerAddress::SameServer(stored, address);
}

// Why a test got no answer: a refused certificate in the doctor's language, else the
// failure's message.
QString FailureReason(std::exception_ptr failure)
{
    const QString message = MessageOf(failure);
    const QString tlsFailure = TlsFailureText(message);
    return tlsFailure.isNull() ? message : tlsFailure;
}

// Numbers the runs of all settings pages: only the newest may act on its answer.
quint64 s_latestRun = 0;
} // namespace

SettingsViewModel::SettingsViewModel()
    : SettingsViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IApiSession>())
{
}

SettingsViewModel::SettingsViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> session)
    : m_session(std::move(session))
{
    // The button shows that it waits for the test it started.
    m_testAndSaveCommand = new Mvvm::Command([this] { TestAndSaveAsync(); }, [this] { return !IsBusy(); }, this);
    connect(this, &ViewModelBase::IsBusyChanged, m_testAndSaveCommand, &Mvvm::Command::ChangeCanExecute);
}

void SettingsViewModel::SetStatusColor1(const QColor &value)
{
    m_statusColor1 = value;
    OnPropertyChanged("StatusColor1");
}

void SettingsViewModel::SetStatusColor2(const QColor &value)
{
    m_statusColor2 = value;
    OnPropertyChanged("StatusColor2");
}

void SettingsViewModel::SetStatusColor3(const QColor &value)
{
    m_statusColor3 = value;
    OnPropertyChanged("StatusColor3");
}

void SettingsViewModel::SetStatusColor4(const QColor &value)
{
    m_statusColor4 = value;
    OnPropertyChanged("StatusColor4");
}

void SettingsViewModel::SetStatusColor5(const QColor &value)
{
    m_statusColor5 = value;
    OnPropertyChanged("StatusColor5");
}

void SettingsViewModel::SetStatusText1(const QString &value)
{
    m_statusText1 = value;
    OnPropertyChanged("StatusText1");
}

void SettingsViewModel::SetStatusText2(const QString &value)
{
    m_statusText2 = value;
    OnPropertyChanged("StatusText2");
}

void SettingsViewModel::SetStatusText3(const QString &value)
{
    m_statusText3 = value;
    OnPropertyChanged("StatusText3");
}

void SettingsViewModel::SetStatusText4(const QString &value)
{
    m_statusText4 = value;
    OnPropertyChanged("StatusText4");
}

void SettingsViewModel::SetServerAddress(const QString &value)
{
    m_serverAddress = value;
    OnPropertyChanged("ServerAddress");
}

void SettingsViewModel::SetDeviceIdText(const QString &value)
{
    m_deviceIdText = value;
    OnPropertyChanged("DeviceIdText");
}

void SettingsViewModel::OnAppearing()
{
    try {
        SetDeviceIdText(QString::fromLatin1(DeviceLabel) + XLibraryToolsIOS::DeviceInfo().GetDeviceId());
    } catch (...) {
        ScreenOperation(*this).LogFailure();
        SetDeviceIdText(QString::fromLatin1(DeviceIdFailureText));
    }
    SetServerAddress(ApiConfig::Instance().BaseUrl());
}

void SettingsViewModel::ResetRows()
{
    SetStatusColor1(Transparent);
    SetStatusText1(QStringLiteral(""));
    SetStatusColor2(Transparent);
    SetStatusText2(QStringLiteral(""));
    SetStatusColor3(Transparent);
    SetStatusText3(QStringLiteral(""));
    SetStatusColor4(Transparent);
    SetStatusText4(QStringLiteral(""));
}

QCoro::Task<> SettingsViewModel::TestAndSaveAsync()
{
    // One test at a time: a second tap would send a second request and give a second toast.
    if (IsBusy())
        co_return;
    SetIsBusy(true);
    const quint64 run = ++s_latestRun;
    ResetRows();
    // Only the address that was tested is stored, in the form routes are appended to.
    const QString address = TornelAppsDoctorWebApi::ServerAddress::Normalized(m_serverAddress);
    if (address.isNull()) {
        SetStatusColor1(Red);
        SetStatusText1(QString::fromLatin1(InvalidAddressText));
        EndRun();
        co_return;
    }
    SetServerAddress(address);
    const ScreenOperation operation(*this);
    const QString typeName = FullTypeName(*this);
    const auto session = m_session;
    std::shared_ptr<WebApis::ShareModels::ServerInfo> info;
    // Set when no answer came: why, or an empty text.
    std::optional<QString> failure;
    try {
        if (!UiNotifications::CheckNetwork())
            throw Runtime::Exception(QString::fromLatin1(SharedTexts::NetworkFailureText));
        info = co_await session->TestServerAsync(address);
    } catch (...) {
        operation.LogFailure();
        failure = FailureReason(std::current_exception());
    }
    // The address in use is the last one the doctor chose on a page in front of them: the
    // answer to a test they left, or chose again after, stores nothing and ends no sign-in.
    if (operation.PageGone() || run != s_latestRun) {
        const QString outcome = failure ? *failure : QString::fromLatin1(info ? "answered" : "no server information");
        WebApiLog::LogInfo(typeName, QString::fromLatin1(DroppedTestText).arg(address, outcome));
        // Overtaken while its page still shows: the page is ready for another test.
        if (!operation.PageGone())
            SetIsBusy(false);
        co_return;
    }
    try {
        if (!info) {
            SetStatusColor1(Red);
            SetStatusText1(failure && !failure->isEmpty()
                               ? AppText(ConnectionFailedKey) + QLatin1String(ReasonSeparator) + *failure
                               : AppText(ConnectionFailedKey));
            if (!IsStored(address))
                UiNotifications::ShowErrorToast(AppText(NotSavedKey));
            // A refused address fails at once: the second tap of a double tap would test it again.
            operation.HoldInput();
        } else {
            ShowServerInfo(*info);
            if (!IsStored(address)) {
                XLibraryToolsIOS::SettingsStore store;
                const QString key = QString::fromLatin1(ServerAddressKey);
                store.RemoveSetting(key);
                store.SetSetting(key, address);
                // A token belongs to the server that issued it: the sign-in ends here.
                session->Logout();
                UiNotifications::ShowSuccessToast(AppText(SavedKey));
            }
        }
    } catch (...) {
        operation.LogFailure();
        SetStatusColor1(Red);
        SetStatusText1(MessageOf(std::current_exception()));
    }
    EndRun();
}

void SettingsViewModel::EndRun()
{
    SetIsBusy(false);
    try {
        ApiConfig::Instance().SetBaseUrl(XLibraryToolsIOS::SettingsStore().GetSetting(QString::fromLatin1(ServerAddressKey)));
    } catch (...) {
        ScreenOperation(*this).LogFailure();
    }
}

void SettingsViewModel::ShowServerInfo(const WebApis::ShareModels::ServerInfo &info)
{
    SetStatusColor1(Green);
    SetStatusText1(AppText(ConnectionSucceededKey));

    const bool hasVersion = !info.Version.isEmpty();
    SetStatusColor2(hasVersion ? Green : Red);
    SetStatusText2(hasVersion ? Row(VersionPrefix, info.Version, info.VersionDetail)
                              : QString::fromLatin1(VersionMissingText));

    if (!info.SecondVersion.isEmpty()) {
        SetStatusColor3(Green);
        SetStatusText3(Row(SecondVersionPrefix, info.SecondVersion, info.SecondVersionDetail));
    } else if (!ServerVersion::IsSupported(info.Version)) {
        SetStatusColor3(QColor::fromString(QString::fromLatin1("#") + QLatin1String(WarningColor)));
        SetStatusText3(Row(SecondVersionPrefix, info.SecondVersion, info.SecondVersionDetail));
    } else {
        SetStatusColor3(Red);
        SetStatusText3(QString::fromLatin1(SecondVersionMissingText));
    }

    const bool hasLabel = !info.Label.isEmpty();
    SetStatusColor4(hasLabel ? Green : Red);
    SetStatusText4(hasLabel ? QString::fromLatin1(LabelPrefix) + info.Label : QString::fromLatin1(LabelMissingText));
}

} // namespace QoAppMobile::iOS
