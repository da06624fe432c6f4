// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace Hospital {

/// The access tokens the server issued, whose they are and when they end. Thread-safe.
class TokenStore
{
public:
    /// Tokens end `lifetime` after they are issued (0: at once).
    explicit TokenStore(std::chrono::seconds lifetime)
        : m_lifetime(lifetime)
    {
    }

    /// A new random token for `userName`.
    std::string Issue(const std::string &userName);
    /// The user of the bearer token in an Authorization header value, or empty when the
    /// header holds no token this server issued or the token has ended.
    std::string UserOfBearer(const std::string &authorization) const;
    /// Ends every token issued so far, as a server that restarts forgets them.
    void EndAll();

private:
    struct Grant
    {
        std::string userName;
        std::chrono::steady_clock::time_point end;
    };

    const std::chrono::seconds m_lifetime;
    mutable std::mutex m_mutex;
    std::map<std::string, Grant> m_grants;
};

} // namespace Hospital
