// SPDX-License-Identifier: MIT
#pragma once

#include "records/fileattachment.h"

namespace WebApis::ShareModels {

/// A photo sent with the multi-file upload.
class PatientFile : public FileAttachment
{
};

template <>
struct RecordFields<PatientFile>
{
    using Base = FileAttachment;
    static constexpr auto Fields = std::tuple<>();
};

} // namespace WebApis::ShareModels
