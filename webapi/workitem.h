// SPDX-License-Identifier: MIT
#pragma once

#include "records/fileattachmentdetails.h"

namespace TornelAppsDoctorWebApi {

/// A work item of the work-item list; also the record a dictation is uploaded as.
class WorkItem : public WebApis::ShareModels::FileAttachmentDetails
{
public:
    /// This same object, typed as its base record; copies nothing.
    WebApis::ShareModels::FileAttachmentDetails &ToSharedRecord() { return *this; }
};

} // namespace TornelAppsDoctorWebApi

template <>
struct WebApis::ShareModels::RecordFields<TornelAppsDoctorWebApi::WorkItem>
{
    using Base = WebApis::ShareModels::FileAttachmentDetails;
    static constexpr auto Fields = std::tuple<>();
};
