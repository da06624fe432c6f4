// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace QoAppMobile::iOS {

/// The texts the home screen and the date-range list share for today's date range.
struct DateRangeTexts
{
    /// Date format of both bounds of the range.
    static constexpr auto DateRangeFormat = "yyyyMMdd";
    /// Appended to the formatted date of a range's start.
    static constexpr auto RangeStartSuffix = "000000";
    /// Key of the information toast for a range without entries.
    static constexpr auto EmptyRangeTextKey = "EmptyDateRange";

    /// `moment` in DateRangeFormat followed by `suffix`. The bound goes to the server, so it
    /// is written in the C locale: the device's language would bring its own digits.
    static QString Bound(const QDateTime &moment, const char *suffix)
    {
        return QLocale::c().toString(moment, QString::fromLatin1(DateRangeFormat)) + QString::fromLatin1(suffix);
    }
};

} // namespace QoAppMobile::iOS
