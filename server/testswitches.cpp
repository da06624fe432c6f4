// SPDX-License-Identifier: MIT
#include "server/testswitches.h"

#include "server/routeguard.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdlib>
#include <thread>

namespace Hospital {

namespace {

int PortOf(const sockaddr_storage &address)
{
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    return -1;
}

// The handler is not given its socket; find it among the process's descriptors by the
// connection's two ports and shut it down, so the client sees the connection close
// before any byte of a reply.
void ShutDownConnection(const httplib::Request &request)
{
    // httplib then writes to the closed socket; that must fail, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    DIR *descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return;
    while (const dirent *entry = readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (fd <= 2 || getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0
            || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0)
            continue;
        if (PortOf(local) == request.local_port && PortOf(peer) == request.remote_port)
            shutdown(fd, SHUT_RDWR);
    }
    closedir(descriptors);
}

} // namespace

void TestSwitches::Set(const std::string &pathPrefix, RouteSwitch routeSwitch)
{
    std::lock_guard lock(m_mutex);
    m_switches.emplace_back(pathPrefix, std::move(routeSwitch));
}

void TestSwitches::Clear()
{
    std::lock_guard lock(m_mutex);
    m_switches.clear();
}

std::optional<RouteSwitch> TestSwitches::Find(const std::string &path) const
{
    std::lock_guard lock(m_mutex);
    for (const auto &[prefix, routeSwitch] : m_switches) {
        if (path.compare(0, prefix.size(), prefix) == 0)
            return routeSwitch;
    }
    return std::nullopt;
}

bool TestSwitches::Apply(const httplib::Request &request, httplib::Response &response) const
{
    const auto routeSwitch = Find(request.path);
    if (!routeSwitch)
        return false;
    std::this_thread::sleep_for(routeSwitch->delay);
    if (routeSwitch->dropConnection) {
        ShutDownConnection(request);
        return true;
    }
    if (routeSwitch->status == 0 && !routeSwitch->body)
        return false;
    response.status = routeSwitch->status == 0 ? 200 : routeSwitch->status;
    if (routeSwitch->body)
        response.set_content(*routeSwitch->body, JsonContentType);
    return true;
}

} // namespace Hospital
