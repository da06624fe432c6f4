// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/idaterangelistservice.h"

namespace TornelAppsDoctorWebApi {

/// Reads date-range entries: the date-range route followed by the range start and end.
class DateRangeListService : public IDateRangeListService, private DataService
{
public:
    static constexpr auto DateRangeRoute = "api/daterange/";
    /// The failure of a read without a range start or end.
    static constexpr auto MissingRangeMessage = "No date range was given.";

    DateRangeListService() = default;
    explicit DateRangeListService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<std::optional<WebApis::ShareModels::RecordList<DateRangeEntry>>>
    GetDateRangeListAsync(QString rangeStart, QString rangeEnd) override;
};

} // namespace TornelAppsDoctorWebApi
