// SPDX-License-Identifier: MIT
#include "webapi/userinfoservice.h"

#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

QCoro::Task<std::shared_ptr<WebApis::ShareModels::UserInfo>> UserInfoService::GetUserInfoAsync()
{
    return ReadAsync<std::shared_ptr<WebApis::ShareModels::UserInfo>>([] {
        return FormatUrl(UrlFormat::TwoItem, ApiConfig::Instance().BaseUrl(), QLatin1String(UserInfoRoute));
    });
}

} // namespace TornelAppsDoctorWebApi
