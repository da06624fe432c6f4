// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

#include <optional>

namespace WebApis::ShareModels {

/// One entry of the reference data shown in the sending screens' pickers.
class ReferenceItem
{
public:
    std::optional<int> Id;
    QString Label;
    QString Code;

    /// The text pickers display: `Label`, null when it is null.
    QString ToString() const { return Label; }
};

template <>
struct RecordFields<ReferenceItem>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("Id", &ReferenceItem::Id), Field("Label", &ReferenceItem::Label),
                                                   Field("Code", &ReferenceItem::Code));
};

} // namespace WebApis::ShareModels
