// SPDX-License-Identifier: MIT
#include "webapi/daterangelistservice.h"

#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

QCoro::Task<std::optional<WebApis::ShareModels::RecordList<DateRangeEntry>>>
DateRangeListService::GetDateRangeListAsync(QString rangeStart, QString rangeEnd)
{
    return ReadAsync<std::optional<WebApis::ShareModels::RecordList<DateRangeEntry>>>([rangeStart, rangeEnd] {
        // isNull, not isEmpty: an empty but non-null string passes and goes into the URL. The
        // check runs inside the URL builder, so a missing range fails the read through ReadAsync
        // rather than this call.
        if (rangeStart.isNull() || rangeEnd.isNull())
            throw Runtime::ArgumentNullException(QString::fromLatin1(MissingRangeMessage));
        return FormatUrl(UrlFormat::FourItemA, ApiConfig::Instance().BaseUrl(), QLatin1String(DateRangeRoute),
                         rangeStart, rangeEnd);
    });
}

} // namespace TornelAppsDoctorWebApi
