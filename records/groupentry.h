// SPDX-License-Identifier: MIT
#pragma once

#include "records/groupitem.h"

namespace WebApis::ShareModels {

// Adds nothing to GroupItem; reads the same Id, Text1 and Text2.
class GroupEntry : public GroupItem
{
};

template <>
struct RecordFields<GroupEntry>
{
    using Base = GroupItem;
    // No own fields: only the base's three are matched.
    static constexpr auto Fields = std::tuple<>();
};

} // namespace WebApis::ShareModels
