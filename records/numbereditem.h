// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"
#include "platform/runtime/decimal.h"

#include <QString>

#include <optional>

namespace WebApis::ShareModels {

// The base of EmptyRecord and DatedRecord, whose own fields are visited after Number and Text.
class NumberedItem
{
public:
    // Lets derived records be destroyed through a NumberedItem pointer.
    virtual ~NumberedItem() = default;

    // Empty on JSON null; a number is parsed from its own digits, with no rounding through double.
    std::optional<Runtime::Decimal> Number;
    QString Text;
};

template <>
struct RecordFields<NumberedItem>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("Number", &NumberedItem::Number), Field("Text", &NumberedItem::Text));
};

} // namespace WebApis::ShareModels
