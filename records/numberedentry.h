// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"
#include "platform/runtime/decimal.h"

#include <QString>

#include <optional>

namespace WebApis::ShareModels {

// The same two fields as NumberedItem, but with no base class and no virtual destructor.
class NumberedEntry
{
public:
    // Empty on JSON null; otherwise kept exactly from the number's digits.
    std::optional<Runtime::Decimal> Number;
    QString Text;
};

template <>
struct RecordFields<NumberedEntry>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("Number", &NumberedEntry::Number), Field("Text", &NumberedEntry::Text));
};

} // namespace WebApis::ShareModels
