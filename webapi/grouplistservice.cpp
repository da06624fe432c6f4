// SPDX-License-Identifier: MIT
#include "webapi/grouplistservice.h"

#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

QCoro::Task<std::optional<WebApis::ShareModels::RecordList<GroupRecord>>> GroupListService::GetGroupsAsync()
{
    // Nothing to capture; BaseUrl is read whenever the URL is built, so a changed server address
    // applies to the next read.
    return ReadAsync<std::optional<WebApis::ShareModels::RecordList<GroupRecord>>>([] {
        return FormatUrl(UrlFormat::TwoItem, ApiConfig::Instance().BaseUrl(), QLatin1String(GroupListRoute));
    });
}

} // namespace TornelAppsDoctorWebApi
