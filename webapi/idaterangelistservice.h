// SPDX-License-Identifier: MIT
#pragma once

#include "records/jsonreader.h"
#include "webapi/daterangeentry.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace TornelAppsDoctorWebApi {

/// Reads the entries of a date range. A failed read (also a null range start or end) gives no
/// list after one error entry in the remote log; the task never faults.
class IDateRangeListService
{
public:
    virtual ~IDateRangeListService() = default;

    /// The entries from `rangeStart` to `rangeEnd`; both texts go to the server unchanged.
    virtual QCoro::Task<std::optional<WebApis::ShareModels::RecordList<DateRangeEntry>>>
    GetDateRangeListAsync(QString rangeStart, QString rangeEnd) = 0;
};

} // namespace TornelAppsDoctorWebApi
