// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// The form of a server address that routes are appended to (ApiConfig::BaseUrl): an absolute
/// http or https URI with a host, without user info, query or fragment, its path ending in '/'.
class ServerAddress
{
public:
    /// `typed` in that form (surrounding white space dropped, scheme and host in lower case, a
    /// missing final '/' added), or a null text when it is no such address.
    static QString Normalized(const QString &typed);
    /// Whether `first` and `second` name the same server: both such addresses, equal once the
    /// letter case of scheme and host, a port the scheme implies and dot segments of the path
    /// no longer tell them apart. The path itself is compared as written.
    static bool SameServer(const QString &first, const QString &second);
};

} // namespace TornelAppsDoctorWebApi
