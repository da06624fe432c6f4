// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

namespace TornelAppsDoctorWebApi {

/// The server's base address, shared by the whole process. Every data request, upload and
/// remote-log entry begins its URL with `BaseUrl`, read when the URL is built.
class ApiConfig : public QObject
{
    Q_OBJECT

public:
    /// The single instance, created on first use (from the UI thread).
    static ApiConfig &Instance();

    /// Null until start-up sets it; stored as given (no validation, no separator handling).
    const QString &BaseUrl() const { return m_baseUrl; }
    /// Raises ServerChanged when `baseUrl` names another server than the address before
    /// (ServerAddress::SameServer); another spelling of the same server raises nothing.
    void SetBaseUrl(const QString &baseUrl);

Q_SIGNALS:
    /// Requests now go to another server: whatever was read from the previous one is not
    /// this server's.
    void ServerChanged();

private:
    ApiConfig() = default;

    QString m_baseUrl;
};

} // namespace TornelAppsDoctorWebApi
