// SPDX-License-Identifier: MIT
#pragma once

#include "records/emptyrecord.h"

#include <QDateTime>

#include <optional>

namespace WebApis::ShareModels {

// Adds an optional date and four texts to the Number and Text it inherits.
class DatedRecord : public EmptyRecord
{
public:
    std::optional<QDateTime> Date;
    QString Text1;
    QString Text2;
    QString Text3;
    QString Text4;
};

template <>
struct RecordFields<DatedRecord>
{
    using Base = EmptyRecord;
    // JSON keys map to these members, visited after NumberedItem's Number and Text; a null or
    // missing Date leaves it empty.
    static constexpr auto Fields = std::make_tuple(Field("Date", &DatedRecord::Date), Field("Text1", &DatedRecord::Text1),
                                                   Field("Text2", &DatedRecord::Text2), Field("Text3", &DatedRecord::Text3),
                                                   Field("Text4", &DatedRecord::Text4));
};

} // namespace WebApis::ShareModels
