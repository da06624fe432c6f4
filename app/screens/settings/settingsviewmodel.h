// SPDX-License-Identifier: MIT
#pragma once

#include "app/sharedtexts.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "records/serverinfo.h"
#include "webapi/iapisession.h"

#include <QColor>
#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// The settings screen: shows the device identifier, tests an entered server address against
/// the server, shows the outcome in four status rows and stores the address only after a test
/// that returned a record. The web API client then uses the stored address. A test whose page
/// was left, or that a newer test overtook, acts on nothing when its answer comes.
class SettingsViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *TestAndSaveCommand READ TestAndSaveCommand CONSTANT)
    Q_PROPERTY(QColor StatusColor1 READ StatusColor1 WRITE SetStatusColor1 NOTIFY StatusColor1Changed)
    Q_PROPERTY(QColor StatusColor2 READ StatusColor2 WRITE SetStatusColor2 NOTIFY StatusColor2Changed)
    Q_PROPERTY(QColor StatusColor3 READ StatusColor3 WRITE SetStatusColor3 NOTIFY StatusColor3Changed)
    Q_PROPERTY(QColor StatusColor4 READ StatusColor4 WRITE SetStatusColor4 NOTIFY StatusColor4Changed)
    Q_PROPERTY(QColor StatusColor5 READ StatusColor5 WRITE SetStatusColor5 NOTIFY StatusColor5Changed)
    Q_PROPERTY(QString StatusText1 READ StatusText1 WRITE SetStatusText1 NOTIFY StatusText1Changed)
    Q_PROPERTY(QString StatusText2 READ StatusText2 WRITE SetStatusText2 NOTIFY StatusText2Changed)
    Q_PROPERTY(QString StatusText3 READ StatusText3 WRITE SetStatusText3 NOTIFY StatusText3Changed)
    Q_PROPERTY(QString StatusText4 READ StatusText4 WRITE SetStatusText4 NOTIFY StatusText4Changed)
    Q_PROPERTY(QString ServerAddress READ ServerAddress WRITE SetServerAddress NOTIFY ServerAddressChanged)
    Q_PROPERTY(QString DeviceIdText READ DeviceIdText WRITE SetDeviceIdText NOTIFY DeviceIdTextChanged)

public:
    /// The photo screen still names the shared text through this screen.
    static constexpr auto NetworkFailureText = SharedTexts::NetworkFailureText;
    /// Row 3's colour for a server older than required.
    static constexpr auto WarningColor = "FFA500";

    /// Resolves the session from the service locator.
    SettingsViewModel();
    explicit SettingsViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> session);

    Mvvm::Command *TestAndSaveCommand() const { return m_testAndSaveCommand; }

    QColor StatusColor1() const { return m_statusColor1; }
    void SetStatusColor1(const QColor &value);
    QColor StatusColor2() const { return m_statusColor2; }
    void SetStatusColor2(const QColor &value);
    QColor StatusColor3() const { return m_statusColor3; }
    void SetStatusColor3(const QColor &value);
    QColor StatusColor4() const { return m_statusColor4; }
    void SetStatusColor4(const QColor &value);
    QColor StatusColor5() const { return m_statusColor5; }
    void SetStatusColor5(const QColor &value);
    const QString &StatusText1() const { return m_statusText1; }
    void SetStatusText1(const QString &value);
    const QString &StatusText2() const { return m_statusText2; }
    void SetStatusText2(const QString &value);
    const QString &StatusText3() const { return m_statusText3; }
    void SetStatusText3(const QString &value);
    const QString &StatusText4() const { return m_statusText4; }
    void SetStatusText4(const QString &value);
    const QString &ServerAddress() const { return m_serverAddress; }
    void SetServerAddress(const QString &value);
    const QString &DeviceIdText() const { return m_deviceIdText; }
    void SetDeviceIdText(const QString &value);

    /// Shows the device identifier and the address the web API client uses now.
    void OnAppearing() override;

Q_SIGNALS:
    void StatusColor1Changed();
    void StatusColor2Changed();
    void StatusColor3Changed();
    void StatusColor4Changed();
    void StatusColor5Changed();
    void StatusText1Changed();
    void StatusText2Changed();
    void StatusText3Changed();
    void StatusText4Changed();
    void ServerAddressChanged();
    void DeviceIdTextChanged();

private:
    QCoro::Task<> TestAndSaveAsync();
    /// Ready for the next test; the web API client uses the stored address.
    void EndRun();
    void ResetRows();
    void ShowServerInfo(const WebApis::ShareModels::ServerInfo &info);

    std::shared_ptr<TornelAppsDoctorWebApi::IApiSession> m_session;
    Mvvm::Command *m_testAndSaveCommand = nullptr;
    QColor m_statusColor1;
    QColor m_statusColor2;
    QColor m_statusColor3;
    QColor m_statusColor4;
    QColor m_statusColor5;
    QString m_statusText1;
    QString m_statusText2;
    QString m_statusText3;
    QString m_statusText4;
    QString m_serverAddress;
    QString m_deviceIdText;
};

} // namespace QoAppMobile::iOS
