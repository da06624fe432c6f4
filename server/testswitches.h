// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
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
    /// Holds the request without a byte of answer (with `rawReply`: nothing after those
    /// bytes) until the switches are cleared or the server stops: a stalled server.
    bool stall = false;
    /// Closes the connection without any reply.
    bool dropConnection = false;
    /// Aborts the connection with a TCP reset, without any reply.
    bool resetConnection = false;
    /// Written to the connection as it stands in place of the whole reply (status line and
    /// headers too), then the connection is closed: a reply cut short or malformed. Plain
    /// http only.
    std::optional<std::string> rawReply{};
    /// Answers a redirect to this address, with `status` or 302.
    std::string location{};
    /// The status to answer; 0 keeps the route's own status and reply.
    int status = 0;
    /// The body to answer (JSON null, invalid JSON, a large list...), with `status` or 200.
    std::optional<std::string> body{};
    /// With `dropConnection`, `resetConnection` or `rawReply`: the route answers first, as
    /// it would (an upload is stored, an ended sign-in refused), and the switch then does its
    /// work on the connection in place of that answer: an answer lost on the way back.
    bool afterRoute = false;
    /// Applies to the next request of its path only and is then removed, so that the one after
    /// goes through (another sign-in while the first is held). Not with `afterRoute`.
    bool once = false;
};

/// Test-only switches on the data, upload, log, token and server-information routes, keyed
/// by path prefix (the first match wins). Tests set them while the server runs on its own
/// thread, so every member locks.
class TestSwitches
{
public:
    void Set(const std::string &pathPrefix, RouteSwitch routeSwitch);
    /// Removes every switch and lets the stalled requests go on.
    void Clear();
    /// How many requests are held by a stall now: a test knows its request has arrived.
    int Stalled() const;

    /// Applies the switch of `request`'s path, if any: waits, then sets the switched reply, or
    /// keeps what it does to the connection for Misbehave. True when the route must not
    /// answer itself.
    bool Apply(const httplib::Request &request, httplib::Response &response);
    /// Drops, resets or writes to `request`'s connection when its switch said so. The server
    /// calls it for every answer once the request is in the journal, so a client that sees
    /// the connection fail finds the request recorded.
    void Misbehave(const httplib::Request &request);

private:
    static std::pair<int, int> ConnectionKey(const httplib::Request &request);
    std::optional<RouteSwitch> Find(const std::string &path) const;
    /// Find, removing a switch that applies once.
    std::optional<RouteSwitch> Take(const std::string &path);
    /// Waits until the next Clear.
    void Stall();
    void MisbehaveOn(const httplib::Request &request, const RouteSwitch &routeSwitch);

    mutable std::mutex m_mutex;
    std::condition_variable m_cleared;
    /// Counts the Clear calls, so a stall knows that one came.
    unsigned m_clearCount = 0;
    int m_stalled = 0;
    std::vector<std::pair<std::string, RouteSwitch>> m_switches;
    std::map<std::pair<int, int>, RouteSwitch> m_pending;
};

} // namespace Hospital
