// SPDX-License-Identifier: MIT
#pragma once

#include "records/patientsummary.h"

namespace TornelAppsDoctorWebApi {

/// A patient as the patient reads and lists return it.
class PatientRecord : public WebApis::ShareModels::PatientSummary
{
public:
    /// This same object, typed as its base record; copies nothing.
    WebApis::ShareModels::PatientSummary &ToSharedRecord() { return *this; }
};

} // namespace TornelAppsDoctorWebApi

template <>
struct WebApis::ShareModels::RecordFields<TornelAppsDoctorWebApi::PatientRecord>
{
    using Base = WebApis::ShareModels::PatientSummary;
    static constexpr auto Fields = std::tuple<>();
};
