// SPDX-License-Identifier: MIT
#include "core/recorddatecomparer.h"

#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace QoAppMobile::Core {

int RecordDateComparer::Compare(const WebApis::ShareModels::FileAttachment &x,
                                const WebApis::ShareModels::FileAttachment &y) const
{
    if (!x.Date || !y.Date)
        return x.Date ? 1 : (y.Date ? -1 : 0);
    const int a = ToUnixSeconds(*x.Date);
    const int b = ToUnixSeconds(*y.Date);
    return a > b ? 1 : (a < b ? -1 : 0);
}

int RecordDateComparer::ToUnixSeconds(const QDateTime &date)
{
    // The clock reading as if it were UTC, so the date's own time zone plays no part.
    const qint64 milliseconds = QDateTime(date.date(), date.time(), QTimeZone::utc()).toMSecsSinceEpoch();
    const qint64 seconds = milliseconds / 1000;
    return int(std::clamp<qint64>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace QoAppMobile::Core
