// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

namespace TornelAppsDoctorWebApi {

/// The token endpoint's JSON reply, kept in memory only.
class TokenResponse
{
public:
    /// Keeps `raw` and parses it; throws Runtime::Exception when it is not a JSON object.
    explicit TokenResponse(const QString &raw);
    virtual ~TokenResponse() = default;

    /// The reply key that names the signed-in user.
    static constexpr auto UserClaimKey = "user_name";

    const QString &Raw() const { return m_raw; }
    void SetRaw(const QString &raw) { m_raw = raw; }
    const QJsonObject &Json() const { return m_json; }
    void SetJson(const QJsonObject &json) { m_json = json; }

    QString AccessToken() const { return GetText(QStringLiteral("access_token")); }
    /// `expires_in` as a whole number; 0 when absent or not whole.
    qint64 ExpiresIn() const { return GetLong(QStringLiteral("expires_in")); }
    QString TokenType() const { return GetText(QStringLiteral("token_type")); }
    QString RefreshToken() const { return GetText(QStringLiteral("refresh_token")); }
    QString UserClaim() const { return GetText(QString::fromLatin1(UserClaimKey)); }

    /// No value for every key.
    virtual QVariant GetEmpty(const QString &key) const;
    /// The text form of the value under `key` parsed as a 64-bit integer; 0 when absent or unparsable.
    virtual qint64 GetLong(const QString &key) const;
    /// The text form of the value under `key` (a string as it stands); null when absent.
    virtual QString GetText(const QString &key) const;

private:
    QString m_raw;
    QJsonObject m_json;
};

} // namespace TornelAppsDoctorWebApi
