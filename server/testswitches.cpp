// SPDX-License-Identifier: MIT
#include "server/testswitches.h"

#include "server/routeguard.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace Hospital {

namespace {

// The first switch whose path prefix begins `path`; the caller holds the switches' mutex.
template <class Switches>
auto FirstMatching(Switches &switches, const std::string &path)
{
    return std::find_if(switches.begin(), switches.end(), [&path](const auto &entry) {
        return path.compare(0, entry.first.size(), entry.first) == 0;
    });
}

int PortOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// The handler is not given its socket; find it among the process's descriptors by the
// connection's two ports. -1 when it is not found.
int ConnectionOf(const httplib::Request &request)
{
    DIR *descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return -1;
    int found = -1;
    while (const dirent *entry = readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (fd <= 2 || getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
            continue;
        if (PortOf(local) == request.local_port && PortOf(peer) == request.remote_port)
            found = fd;
    }
    closedir(descriptors);
    return found;
}

// Closing a socket whose linger time is zero sends a reset. httplib still owns the
// descriptor number and closes it later, so the number is handed a fresh, unconnected
// socket in the same step; httplib's own reply then fails on it.
void ResetConnection(int fd)
{
    const linger abort{1, 0};
    const int placeholder = socket(AF_INET, SOCK_STREAM, 0);
    if (placeholder < 0 || setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort) != 0) {
        shutdown(fd, SHUT_RDWR);
    } else {
        dup2(placeholder, fd);
    }
    if (placeholder >= 0)
        close(placeholder);
}

} // namespace

// Works on the connection itself, so the client sees what the switch asks for and nothing of
// httplib's own reply, which then fails to be written.
void TestSwitches::MisbehaveOn(const httplib::Request &request, const RouteSwitch &routeSwitch)
{
    const int fd = ConnectionOf(request);
    if (fd < 0)
        return;
    if (routeSwitch.resetConnection) {
        ResetConnection(fd);
        return;
    }
    if (routeSwitch.rawReply) {
        send(fd, routeSwitch.rawReply->data(), routeSwitch.rawReply->size(), MSG_NOSIGNAL);
        if (routeSwitch.stall)
            Stall();
    }
    shutdown(fd, SHUT_RDWR);
}

void TestSwitches::Set(const std::string &pathPrefix, RouteSwitch routeSwitch)
{
    std::lock_guard lock(m_mutex);
    m_switches.emplace_back(pathPrefix, std::move(routeSwitch));
}

void TestSwitches::Clear()
{
    {
        std::lock_guard lock(m_mutex);
        m_switches.clear();
        ++m_clearCount;
    }
    m_cleared.notify_all();
}

int TestSwitches::Stalled() const
{
    std::lock_guard lock(m_mutex);
    return m_stalled;
}

void TestSwitches::Stall()
{
    std::unique_lock lock(m_mutex);
    const unsigned clearCount = m_clearCount;
    ++m_stalled;
    m_cleared.wait(lock, [&] { return m_clearCount != clearCount; });
    --m_stalled;
}

std::optional<RouteSwitch> TestSwitches::Find(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    const auto entry = FirstMatching(m_switches, path);
    if (entry == m_switches.end())
        return std::nullopt;
    return entry->second;
}

std::optional<RouteSwitch> TestSwitches::Take(const std::string &path)
{
    std::lock_guard lock(m_mutex);
    const auto entry = FirstMatching(m_switches, path);
    if (entry == m_switches.end())
        return std::nullopt;
    RouteSwitch routeSwitch = entry->second;
    if (routeSwitch.once)
        m_switches.erase(entry);
    return routeSwitch;
}

std::pair<int, int> TestSwitches::ConnectionKey(const httplib::Request &request)
{
    return {request.local_port, request.remote_port};
}

bool TestSwitches::Apply(const httplib::Request &request, httplib::Response &response)
{
    const auto routeSwitch = Take(request.path);
    if (!routeSwitch || routeSwitch->afterRoute)
        return false;
    std::this_thread::sleep_for(routeSwitch->delay);
    if (routeSwitch->stall && !routeSwitch->rawReply)
        Stall();
    if (routeSwitch->dropConnection || routeSwitch->resetConnection || routeSwitch->rawReply) {
        std::lock_guard lock(m_mutex);
        m_pending[ConnectionKey(request)] = *routeSwitch;
        return true;
    }
    if (!routeSwitch->location.empty()) {
        response.set_redirect(routeSwitch->location, routeSwitch->status == 0 ? 302 : routeSwitch->status);
        return true;
    }
    if (routeSwitch->status == 0 && !routeSwitch->body)
        return false;
    response.status = routeSwitch->status == 0 ? 200 : routeSwitch->status;
    if (routeSwitch->body)
        response.set_content(*routeSwitch->body, JsonContentType);
    return true;
}

void TestSwitches::Misbehave(const httplib::Request &request)
{
    std::optional<RouteSwitch> pending;
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_pending.find(ConnectionKey(request)); found != m_pending.end()) {
            pending = found->second;
            m_pending.erase(found);
        }
    }
    if (!pending) {
        pending = Find(request.path);
        if (pending && !pending->afterRoute)
            pending.reset();
    }
    if (pending)
        MisbehaveOn(request, *pending);
}

} // namespace Hospital
