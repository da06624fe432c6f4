// SPDX-License-Identifier: MIT
#pragma once

#include "records/patientsummary.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace WebApis::ShareModels {

/// An entry of the date-range list.
class DateRangeRecord
{
public:
    // A root record with no base, so Base below is void.
    virtual ~DateRangeRecord() = default;

    std::optional<QDateTime> Date1;
    std::optional<QDateTime> Date2;
    QString Text1;
    QString Text2;
    // Read as a nested object; JSON null or a missing key leaves it null.
    std::shared_ptr<PatientSummary> Patient;
};

template <>
struct RecordFields<DateRangeRecord>
{
    using Base = void;
    // Keys match without regard to case, so "date1" fills Date1; an unmatched key sets no field.
    static constexpr auto Fields = std::make_tuple(
        Field("Date1", &DateRangeRecord::Date1), Field("Date2", &DateRangeRecord::Date2),
        Field("Text1", &DateRangeRecord::Text1), Field("Text2", &DateRangeRecord::Text2),
        Field("Patient", &DateRangeRecord::Patient));
};

} // namespace WebApis::ShareModels
