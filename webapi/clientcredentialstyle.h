// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace TornelAppsDoctorWebApi {

/// How a token client proves its own identity to the token endpoint.
enum class ClientCredentialStyle : std::int32_t {
    BasicHeader = 0, ///< HTTP Basic Authorization header on every request
    FormValues = 1,  ///< client_id and client_secret in every token form
    None = 2,        ///< no client authentication
};

} // namespace TornelAppsDoctorWebApi
