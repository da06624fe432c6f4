// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace Hospital {

/// The access tokens the server issued, and whose they are. Thread-safe.
class TokenStore
{
public:
    /// A new random token for `userName`.
    std::string Issue(const std::string &userName);
    /// The user of the bearer token in an Authorization header value, or empty when the
    /// header holds no token this server issued.
    std::string UserOfBearer(const std::string &authorization) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_users;
};

} // namespace Hospital
