// SPDX-License-Identifier: MIT
#include "webapi/parameterservice.h"

#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

QCoro::Task<QString> ParameterService::GetParameterAsync(int parameterNumber)
{
    return ReadAsync<QString>([parameterNumber] {
        return FormatUrl(UrlFormat::ThreeItem, ApiConfig::Instance().BaseUrl(), QLatin1String(ParameterRoute),
                         QString::number(parameterNumber));
    });
}

QCoro::Task<QString> ParameterService::GetScopedParameterAsync(int parameterNumber, int scope)
{
    return ReadAsync<QString>([parameterNumber, scope] {
        return FormatUrl(UrlFormat::FourItemA, ApiConfig::Instance().BaseUrl(), QLatin1String(ParameterRoute),
                         QString::number(parameterNumber), QString::number(scope));
    });
}

} // namespace TornelAppsDoctorWebApi
