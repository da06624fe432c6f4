// SPDX-License-Identifier: MIT
#pragma once

#include "records/jsonreader.h"
#include "webapi/grouprecord.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace TornelAppsDoctorWebApi {

/// Reads the groups the signed-in user may open. A failed read gives no list after one error
/// entry in the remote log; the task never faults.
class IGroupListService
{
public:
    virtual ~IGroupListService() = default;

    virtual QCoro::Task<std::optional<WebApis::ShareModels::RecordList<GroupRecord>>> GetGroupsAsync() = 0;
};

} // namespace TornelAppsDoctorWebApi
