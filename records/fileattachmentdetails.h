// SPDX-License-Identifier: MIT
#pragma once

#include "records/fileattachment.h"

namespace WebApis::ShareModels {

/// A file attachment with the dictation flag and two detail numbers.
class FileAttachmentDetails : public FileAttachment
{
public:
    bool Flag = false;
    int DetailNumber1 = 0;
    int DetailNumber2 = 0;
};

template <>
struct RecordFields<FileAttachmentDetails>
{
    using Base = FileAttachment;
    static constexpr auto Fields = std::make_tuple(Field("Flag", &FileAttachmentDetails::Flag),
                                                   Field("DetailNumber1", &FileAttachmentDetails::DetailNumber1),
                                                   Field("DetailNumber2", &FileAttachmentDetails::DetailNumber2));
};

} // namespace WebApis::ShareModels
