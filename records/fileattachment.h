// SPDX-License-Identifier: MIT
#pragma once

#include "records/ifileattachment.h"

#include <QDateTime>

#include <optional>

namespace WebApis::ShareModels {

/// A file sent to the server with the patient and work-item data it belongs to.
class FileAttachment : public IFileAttachment
{
public:
    // A null or missing date leaves nullopt; any other text must be ISO 8601 or the read fails.
    std::optional<QDateTime> Date;
    QString Text1;
    QString Text2;
    // The int fields fail on JSON null and throw OverflowException for values outside 32-bit
    // range; a missing key keeps 0.
    int Number1 = 0;
    int Number2 = 0;
    QString PatientCode;
    int ReferenceItemId = 0;
    QString Text3;
    int PatientId = 0;
};

template <>
struct RecordFields<FileAttachment>
{
    using Base = IFileAttachment;
    // Visited after IFileAttachment's Content, FileName, Description and FileType, so these nine
    // come fifth to thirteenth.
    static constexpr auto Fields = std::make_tuple(
        Field("Date", &FileAttachment::Date), Field("Text1", &FileAttachment::Text1),
        Field("Text2", &FileAttachment::Text2), Field("Number1", &FileAttachment::Number1),
        Field("Number2", &FileAttachment::Number2), Field("PatientCode", &FileAttachment::PatientCode),
        Field("ReferenceItemId", &FileAttachment::ReferenceItemId), Field("Text3", &FileAttachment::Text3),
        Field("PatientId", &FileAttachment::PatientId));
};

} // namespace WebApis::ShareModels
