// SPDX-License-Identifier: MIT
#include "app/oauthclientsettings.h"

#include "platform/ios/appdirectories.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace QoAppMobile::iOS {

namespace {
// The fallback provisioning file embedded as a Qt resource, read only when neither the environment
// nor the configuration folder supplies the key.
constexpr auto DefaultProvisioningFile = ":/QoAppMobile/iOS/oauthclient.json";

/// The text under `key` in the JSON object of `path`; null when the file or key is missing.
QString ReadKey(const QString &path, const char *key)
{
    QFile file(path);
    // A file that is missing or cannot be opened yields a null string, so Setting moves on to the
    // next source.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Text that is not valid JSON, or is not an object, gives an empty object. Both that and a
    // value that is not a string end up as a null string.
    const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QString Setting(const char *environmentVariable, const char *fileKey)
{
    // A variable that is set wins even when its value is empty.
    if (qEnvironmentVariableIsSet(environmentVariable))
        return qEnvironmentVariable(environmentVariable);
    const QString provisioned = ReadKey(IOS::ConfigDirectory() + QLatin1Char('/')
                                            + QLatin1String(OAuthClientSettings::ProvisioningFileName),
                                        fileKey);
    // The test is isNull, not isEmpty: an empty string in the configuration file is returned as is
    // and stops the fallback.
    if (!provisioned.isNull())
        return provisioned;
    return ReadKey(QString::fromLatin1(DefaultProvisioningFile), fileKey);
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
