// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace QoAppMobile::iOS {

/// The oldest server version ("major.minor") the app works with.
inline constexpr auto RequiredServerVersion = "4.0";

/// The server-version rule of the login and the settings screen.
class ServerVersion
{
public:
    /// Whether `serverVersion` is at least `requiredVersion`, comparing the major numbers first
    /// and the minor numbers only when the majors are equal. Each is the text before and after
    /// the first '.', read as a 32-bit integer in the current locale (surrounding white space
    /// and a sign allowed); further parts are ignored. Throws Runtime::Exception when a number
    /// it needs is missing or not an integer.
    static bool IsSupported(const QString &serverVersion, const QString &requiredVersion = RequiredServerVersion);
};

} // namespace QoAppMobile::iOS
