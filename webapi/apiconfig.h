// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// The server's base address, shared by the whole process. Every data request, upload and
/// remote-log entry begins its URL with `BaseUrl`, read when the URL is built.
class ApiConfig
{
public:
    /// The single instance, created on first use (from the UI thread).
    static ApiConfig &Instance();

    /// Null until start-up sets it; stored as given (no validation, no separator handling).
    const QString &BaseUrl() const { return m_baseUrl; }
    void SetBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }

private:
    ApiConfig() = default;

    QString m_baseUrl;
};

} // namespace TornelAppsDoctorWebApi
