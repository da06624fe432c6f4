// SPDX-License-Identifier: MIT
#pragma once

#include "core/valueconverter.h"

#include <QColor>
#include <QDateTime>

namespace QoAppMobile::Core {

/// Date-time -> teal when the date is coming up soon (see IsUpcoming), else null.
/// An absent date gives null.
class UpcomingDateColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

    static inline const QColor Teal{0, 128, 128};

    /// Whether `date` lies strictly after now + 5 minutes and strictly before now + 5 days.
    /// Compares clock readings only: neither date's time zone plays a part.
    static bool IsUpcoming(const QDateTime &date, const QDateTime &now);

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Any present value -> one colour of a fixed palette, the same for every value (the pick
/// comes from a generator seeded anew with 7 each time); an absent value gives null.
class RandomPaletteColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

} // namespace QoAppMobile::Core
