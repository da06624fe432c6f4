// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// The form of a server address that routes are appended to (ApiConfig::BaseUrl): an absolute
/// http or https URI with a host, without user info, query or fragment, its path ending in '/'.
class ServerAddress
{
public:
    /// `typed` in that form (surrounding white space dropped, a missing final '/' added), or a
    /// null text when it is no such address.
    static QString Normalized(const QString &typed);
};

} // namespace TornelAppsDoctorWebApi
