// SPDX-License-Identifier: MIT
#pragma once

#include "records/numbereditem.h"

namespace WebApis::ShareModels {

// Adds no fields; it reads exactly as NumberedItem's Number then Text.
class EmptyRecord : public NumberedItem
{
};

template <>
struct RecordFields<EmptyRecord>
{
    using Base = NumberedItem;
    // The empty tuple makes ForEachField visit only the base fields.
    static constexpr auto Fields = std::tuple<>();
};

} // namespace WebApis::ShareModels
