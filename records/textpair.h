// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace WebApis::ShareModels {

class TextPair
{
public:
    QString First;
    QString Second;
};

template <>
struct RecordFields<TextPair>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("First", &TextPair::First), Field("Second", &TextPair::Second));
};

} // namespace WebApis::ShareModels
