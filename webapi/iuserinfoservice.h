// SPDX-License-Identifier: MIT
#pragma once

#include "records/userinfo.h"

#include <qcoro/qcorotask.h>

#include <memory>

namespace TornelAppsDoctorWebApi {

/// Reads the signed-in user's record (the home greeting). A failed read gives null after one
/// error entry in the remote log; the task never faults.
class IUserInfoService
{
public:
    virtual ~IUserInfoService() = default;

    virtual QCoro::Task<std::shared_ptr<WebApis::ShareModels::UserInfo>> GetUserInfoAsync() = 0;
};

} // namespace TornelAppsDoctorWebApi
