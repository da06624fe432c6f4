// SPDX-License-Identifier: MIT
// Requests to the hospital server over a real loopback connection. The input is
//   METHOD TARGET
//   Header: value            (any number of lines; "{bearer}" stands for a valid bearer token)
//   <empty line>
//   body
// and is sent as one HTTP/1.1 request that closes its connection. The server must answer
// without failing (no 500), never show a failure's text, and store uploads only inside its
// data folder.
#include "server/hospitalserver.h"

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr auto BearerStandIn = "{bearer}";
// Stored uploads are removed after this many requests, so a long run does not fill the disk.
constexpr int RequestsBetweenCleanUps = 200;

struct Peer
{
    QTemporaryDir folder;
    Hospital::HospitalServer server{Config(folder)};
    std::string bearer;
    int requests = 0;

    Peer()
    {
        if (!folder.isValid() || !server.Start())
            std::abort();
        bearer = "Bearer " + server.Tokens().Issue("doctor");
    }

    static Hospital::ServerConfig Config(const QTemporaryDir &folder)
    {
        Hospital::ServerConfig config;
        config.dataFolder = folder.filePath(QStringLiteral("uploads")).toStdString();
        return config;
    }
};

Peer &TheServer()
{
    static Peer peer;
    return peer;
}

// Bytes the request line cannot carry go percent-encoded.
std::string RequestTarget(std::string_view target)
{
    std::string encoded;
    for (const unsigned char c : target) {
        if (c <= 0x20 || c >= 0x7f) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        } else {
            encoded += char(c);
        }
    }
    return encoded.empty() ? "/" : encoded;
}

std::string Request(std::string_view input, const std::string &bearer)
{
    auto nextLine = [&input]() {
        const size_t end = input.find('\n');
        std::string line(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    };
    const std::string requestLine = nextLine();
    const size_t space = requestLine.find(' ');
    const std::string method = space == std::string::npos ? requestLine : requestLine.substr(0, space);
    const std::string target = space == std::string::npos ? "/" : RequestTarget(requestLine.substr(space + 1));
    std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (std::string header = nextLine(); !header.empty(); header = nextLine()) {
        if (const size_t at = header.find(BearerStandIn); at != std::string::npos)
            header.replace(at, std::string_view(BearerStandIn).size(), bearer);
        request += header + "\r\n";
    }
    request += "Content-Length: " + std::to_string(input.size()) + "\r\n\r\n";
    request += input;
    return request;
}

// Sends the request and returns the whole reply, read until the server closes.
std::string Exchange(int port, const std::string &request)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval timeout{10, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        std::abort();
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t count = ::send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count <= 0)
            break; // the server may refuse a request before reading all of it
        sent += size_t(count);
    }
    ::shutdown(socket, SHUT_WR);
    std::string reply;
    char buffer[4096];
    for (ssize_t count; (count = ::recv(socket, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, size_t(count));
    ::close(socket);
    return reply;
}

void CheckStoredUploads(Peer &peer)
{
    const std::filesystem::path folder = std::filesystem::path(peer.server.Uploads().Folder()).lexically_normal();
    for (const auto &part : peer.server.Uploads().ReceivedParts()) {
        const std::filesystem::path stored = part.storedPath.lexically_normal();
        if (!part.storedPath.empty() && stored.parent_path().parent_path() != folder) {
            std::fprintf(stderr, "upload stored outside the data folder: %s\n", stored.c_str());
            std::abort();
        }
    }
    peer.server.Uploads().Clear();
    if (++peer.requests % RequestsBetweenCleanUps == 0)
        std::filesystem::remove_all(folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Peer &peer = TheServer();
    const std::string reply = Exchange(peer.server.Port(),
                                       Request(std::string_view(reinterpret_cast<const char *>(data), size), peer.bearer));
    if (reply.starts_with("HTTP/1.1 500") || reply.find("EXCEPTION_WHAT") != std::string::npos) {
        std::fprintf(stderr, "the server failed:\n%s\n", reply.c_str());
        std::abort();
    }
    CheckStoredUploads(peer);
    return 0;
}
