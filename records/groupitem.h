// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"
#include "platform/runtime/decimal.h"

#include <QString>

namespace WebApis::ShareModels {

/// One entry of the group list; `Id` selects the group's patient list.
class GroupItem
{
public:
    virtual ~GroupItem() = default;

    Runtime::Decimal Id;
    QString Text1;
    QString Text2;
};

template <>
struct RecordFields<GroupItem>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("Id", &GroupItem::Id), Field("Text1", &GroupItem::Text1),
                                                   Field("Text2", &GroupItem::Text2));
};

} // namespace WebApis::ShareModels
