// SPDX-License-Identifier: MIT
#include "webapi/apiconfig.h"

#include "webapi/serveraddress.h"

namespace TornelAppsDoctorWebApi {

ApiConfig &ApiConfig::Instance()
{
    static ApiConfig instance;
    return instance;
}

void ApiConfig::SetBaseUrl(const QString &baseUrl)
{
    const bool otherServer = baseUrl != m_baseUrl && !ServerAddress::SameServer(baseUrl, m_baseUrl);
    m_baseUrl = baseUrl;
    if (otherServer)
        Q_EMIT ServerChanged();
}

} // namespace TornelAppsDoctorWebApi
