// SPDX-License-Identifier: MIT
#pragma once

#include "records/groupentry.h"

namespace TornelAppsDoctorWebApi {

/// An item of the group list.
class GroupRecord : public WebApis::ShareModels::GroupEntry
{
public:
    /// This same object, typed as its base record; copies nothing.
    WebApis::ShareModels::GroupEntry &ToSharedRecord() { return *this; }
};

} // namespace TornelAppsDoctorWebApi

template <>
struct WebApis::ShareModels::RecordFields<TornelAppsDoctorWebApi::GroupRecord>
{
    using Base = WebApis::ShareModels::GroupEntry;
    static constexpr auto Fields = std::tuple<>();
};
