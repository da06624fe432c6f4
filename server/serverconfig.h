// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace Hospital {

/// What the hospital server accepts: its OAuth 2 client and its users. The defaults are the
/// demo values documented in the README; the executable lets the environment replace them.
struct ServerConfig
{
    /// Always loopback: this server is a test and demo peer only.
    static constexpr auto Host = "127.0.0.1";
    /// 0 asks the system for a free port.
    int port = 0;
    std::string clientId = "doctorapp";
    std::string clientSecret = "tornel-secret1";
    /// User name -> password: the demo users with their own patient list (doctor) and with
    /// the group list (ward).
    std::map<std::string, std::string> users = {{"doctor", "demo1234"}, {"ward", "demo1234"}};
    /// How long an access token is accepted, announced as the token reply's expires_in;
    /// afterwards a request with it gets 401.
    std::chrono::seconds tokenLifetime{3600};
    /// The largest upload body the server takes, well above a ten-minute dictation (44.1 kHz,
    /// 16-bit stereo: about 106 MB); a larger one is refused with 413 before it is read.
    std::uint64_t uploadLimit = 256 * 1024 * 1024;
    /// Whether the journal keeps each request's body (and its form fields) for the tests; the
    /// executable keeps none, so a long run does not hold every upload and password.
    bool journalBodies = true;
    /// Where uploaded files are stored; empty: a folder under the system's temporary directory.
    std::string dataFolder;
    /// PEM files of the server's certificate (its chain may follow it) and private key: with
    /// both set the server speaks https, else plain http.
    std::string certificateFile;
    std::string privateKeyFile;
};

} // namespace Hospital
