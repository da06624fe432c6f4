// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/iuserinfoservice.h"

namespace TornelAppsDoctorWebApi {

/// Reads the signed-in user's record.
class UserInfoService : public IUserInfoService, private DataService
{
public:
    // Appended straight after the base URL, which ends in '/', so the route must not begin with
    // '/'.
    static constexpr auto UserInfoRoute = "api/users/current";

    UserInfoService() = default;
    // Hands the session to the private DataService base, whose read this service's request goes
    // through.
    explicit UserInfoService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<std::shared_ptr<WebApis::ShareModels::UserInfo>> GetUserInfoAsync() override;
};

} // namespace TornelAppsDoctorWebApi
