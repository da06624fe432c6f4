// SPDX-License-Identifier: MIT
#pragma once

#include <exception>
#include <typeinfo>

namespace TornelAppsDoctorWebApi {

/// Writes the one error entry of a failed read or upload: the service's full type name and
/// the failure's stack trace. Call it from a catch block; `failure` is the caught exception.
void LogServiceFailure(const std::type_info &serviceType, std::exception_ptr failure);

} // namespace TornelAppsDoctorWebApi
