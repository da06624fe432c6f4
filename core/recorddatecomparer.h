// SPDX-License-Identifier: MIT
#pragma once

#include "records/fileattachment.h"

#include <QDateTime>

namespace QoAppMobile::Core {

/// Orders file records by `FileAttachment::Date`, to the second.
class RecordDateComparer
{
public:
    /// 1, 0 or -1 as x's date is later than, in the same second as, or earlier than y's.
    /// A record without a date comes before every dated record.
    int Compare(const WebApis::ShareModels::FileAttachment &x, const WebApis::ShareModels::FileAttachment &y) const;

    /// Whole seconds from 1970-01-01 00:00 to `date`, both read as plain clock values (no
    /// time-zone conversion), fractions dropped toward zero. Dates beyond the 32-bit range
    /// (1901-12-13 20:45:52 to 2038-01-19 03:14:07) give the nearest end of it.
    static int ToUnixSeconds(const QDateTime &date);
};

} // namespace QoAppMobile::Core
