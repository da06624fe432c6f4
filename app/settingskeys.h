// SPDX-License-Identifier: MIT
#pragma once

namespace QoAppMobile::iOS {

/// Settings-store key of the server address, the one setting the app stores.
inline constexpr auto ServerAddressKey = "server";

} // namespace QoAppMobile::iOS
