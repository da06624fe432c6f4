// SPDX-License-Identifier: MIT
#include "core/colorconverters.h"

#include "core/recordvariant.h"

#include <QRandomGenerator>
#include <QTimeZone>

#include <array>

namespace QoAppMobile::Core {

namespace {

/// The clock reading of `date`, placed in UTC so that comparisons ignore time zones.
QDateTime ClockValue(const QDateTime &date)
{
    // Rebuilds the same date and clock time in UTC: 10:00 at UTC+2 and 10:00 UTC become equal, so
    // only the clock reading counts.
    return QDateTime(date.date(), date.time(), QTimeZone::utc());
}

constexpr int PaletteSeed = 7;

} // namespace

bool UpcomingDateColorConverter::IsUpcoming(const QDateTime &date, const QDateTime &now)
{
    const QDateTime clock = ClockValue(date);
    const QDateTime nowClock = ClockValue(now);
    // Both bounds are exclusive: with now at 12:00, 12:05:00 is not upcoming but 12:05:01 is.
    return clock > nowClock.addSecs(5 * 60) && clock < nowClock.addDays(5);
}

QVariant UpcomingDateColorConverter::ConvertValue(const QVariant &value)
{
    const auto date = DateTimeFrom(value);
    if (!date || !IsUpcoming(*date, QDateTime::currentDateTime()))
        return QVariant();
    return Teal;
}

QVariant RandomPaletteColorConverter::ConvertValue(const QVariant &value)
{
    if (IsAbsent(value))
        return QVariant();
    static const std::array<QColor, 7> palette{QColor(255, 0, 0),   QColor(128, 128, 0), QColor(255, 0, 0),
                                               QColor(255, 255, 0), QColor(128, 0, 0),   QColor(0, 0, 255),
                                               QColor(0, 0, 128)};
    // Seeded anew on each call, so the draw gives the same index every time and every present
    // value gets the same colour.
    QRandomGenerator generator(PaletteSeed);
    return palette[generator.bounded(int(palette.size()))];
}

} // namespace QoAppMobile::Core
