// SPDX-License-Identifier: MIT
#pragma once

#include "records/daterangerecord.h"

namespace TornelAppsDoctorWebApi {

/// An item of the date-range list.
class DateRangeEntry : public WebApis::ShareModels::DateRangeRecord
{
public:
    /// This same object, typed as its base record; copies nothing.
    WebApis::ShareModels::DateRangeRecord &ToSharedRecord() { return *this; }
};

} // namespace TornelAppsDoctorWebApi

template <>
struct WebApis::ShareModels::RecordFields<TornelAppsDoctorWebApi::DateRangeEntry>
{
    using Base = WebApis::ShareModels::DateRangeRecord;
    static constexpr auto Fields = std::tuple<>();
};
