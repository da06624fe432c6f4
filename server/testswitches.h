// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace Hospital {

/// How a switched route answers instead of its normal reply.
struct RouteSwitch
{
    /// Waits this long first.
    std::chrono::milliseconds delay{0};
    /// Closes the connection without any reply.
    bool dropConnection = false;
    /// The status to answer; 0 keeps the route's own status and reply.
    int status = 0;
    /// The body to answer (JSON null, invalid JSON, a large list...), with `status` or 200.
    std::optional<std::string> body;
};

/// Test-only switches on the data and upload routes, keyed by path prefix (the first match
/// wins). Tests set them while the server runs on its own thread, so every member locks.
class TestSwitches
{
public:
    void Set(const std::string &pathPrefix, RouteSwitch routeSwitch);
    void Clear();

    /// Applies the switch of `request`'s path, if any: waits, then drops the connection or
    /// writes the switched reply. True when the route must not answer itself.
    bool Apply(const httplib::Request &request, httplib::Response &response) const;

private:
    std::optional<RouteSwitch> Find(const std::string &path) const;

    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, RouteSwitch>> m_switches;
};

} // namespace Hospital
