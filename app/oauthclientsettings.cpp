// SPDX-License-Identifier: MIT
#include "app/oauthclientsettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace QoAppMobile::iOS {

namespace {
constexpr auto ProvisioningFile = ":/QoAppMobile/iOS/oauthclient.json";

QString Setting(const char *environmentVariable, const char *fileKey)
{
    if (qEnvironmentVariableIsSet(environmentVariable))
        return qEnvironmentVariable(environmentVariable);
    QFile file(QString::fromLatin1(ProvisioningFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(fileKey)).toString();
}
} // namespace

QString OAuthClientSettings::OAuthClientId()
{
    return Setting("TORNEL_OAUTH_CLIENT_ID", "clientId");
}

QString OAuthClientSettings::OAuthClientSecret()
{
    return Setting("TORNEL_OAUTH_CLIENT_SECRET", "clientSecret");
}

} // namespace QoAppMobile::iOS
