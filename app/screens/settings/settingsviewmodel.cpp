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
#include "webapi/serveraddress.h"

#include <QPointer>

using TornelAppsDoctorWebApi::ApiConfig;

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

const QColor Transparent(0, 0, 0, 0);
const QColor Green(0, 128, 0);
const QColor Red(255, 0, 0);


QString Row(const char *prefix, const QString &value, const QString &detail)
{
    return QString::fromLatin1(prefix) + value + QLatin1String(Separator) + detail;
}

// The stored address; comparing with nothing stored is a failure like any other of the run.
QString StoredAddress(XLibraryTools::ISettingsStore &store)
{
    QString stored = store.GetSetting(QString::fromLatin1(ServerAddressKey));
    if (stored.isNull())
        throw Runtime::NullReferenceException(QStringLiteral("No server address is stored."));
    return stored;
}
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
    XLibraryToolsIOS::SettingsStore store;
    ResetRows();
    // The page may be left while the test runs. The flow still finishes then: a tested address
    // is stored and ApiConfig follows the store; only this object is no longer touched.
    const QPointer<SettingsViewModel> self(this);
    const ScreenOperation operation(*this);
    const auto session = m_session;
    try {
        // Only the address that was tested is stored, in the form routes are appended to.
        const QString enteredAddress = TornelAppsDoctorWebApi::ServerAddress::Normalized(m_serverAddress);
        if (enteredAddress.isNull())
            throw Runtime::Exception(QString::fromLatin1(InvalidAddressText));
        SetServerAddress(enteredAddress);
        if (!UiNotifications::CheckNetwork())
            throw Runtime::Exception(QString::fromLatin1(SharedTexts::NetworkFailureText));
        const auto info = co_await session->TestServerAsync(enteredAddress);
        if (!info) {
            if (self) {
                SetStatusColor1(Red);
                SetStatusText1(AppText(ConnectionFailedKey));
            }
            if (StoredAddress(store) != enteredAddress)
                UiNotifications::ShowErrorToast(AppText(NotSavedKey));
        } else {
            if (self)
                ShowServerInfo(*info);
            else if (info->SecondVersion.isEmpty())
                ServerVersion::IsSupported(info->Version); // the rows' one failure, which stops the save
            if (StoredAddress(store) != enteredAddress) {
                const QString key = QString::fromLatin1(ServerAddressKey);
                store.RemoveSetting(key);
                store.SetSetting(key, enteredAddress);
                // A token belongs to the server that issued it: the sign-in ends here.
                session->Logout();
                UiNotifications::ShowSuccessToast(AppText(SavedKey));
            }
        }
    } catch (...) {
        operation.LogFailure();
        if (self) {
            const QString message = MessageOf(std::current_exception());
            const QString tlsFailure = TlsFailureText(message);
            SetStatusColor1(Red);
            SetStatusText1(tlsFailure.isNull() ? message : tlsFailure);
        }
    }
    if (self)
        SetIsBusy(false);
    try {
        ApiConfig::Instance().SetBaseUrl(store.GetSetting(QString::fromLatin1(ServerAddressKey)));
    } catch (...) {
        operation.LogFailure();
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
