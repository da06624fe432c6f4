// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/igrouplistservice.h"

namespace TornelAppsDoctorWebApi {

/// Reads the group list.
class GroupListService : public IGroupListService, private DataService
{
public:
    // Joined after ApiConfig's BaseUrl through the TwoItem URL format.
    static constexpr auto GroupListRoute = "api/groups";

    // Takes its session from the service locator through DataService.
    GroupListService() = default;
    // Uses the session it is given, for example a test double, instead of the service locator.
    explicit GroupListService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<std::optional<WebApis::ShareModels::RecordList<GroupRecord>>> GetGroupsAsync() override;
};

} // namespace TornelAppsDoctorWebApi
