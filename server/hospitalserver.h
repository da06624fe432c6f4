// SPDX-License-Identifier: MIT
#pragma once

#include "server/requestjournal.h"
#include "server/serverconfig.h"
#include "server/testswitches.h"
#include "server/tokenstore.h"
#include "server/uploadstore.h"

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace Hospital {

class DemoData;

/// The hospital's server as the tests and the demo app see it: an HTTP server on loopback,
/// on its own thread. Route groups register themselves from their own files (see routes.h);
/// every request is recorded in the journal before its answer is sent.
class HospitalServer
{
public:
    explicit HospitalServer(ServerConfig config = {});
    ~HospitalServer();

    HospitalServer(const HospitalServer &) = delete;
    HospitalServer &operator=(const HospitalServer &) = delete;

    /// Binds 127.0.0.1 on the configured port (0: any free one) and starts serving on its
    /// own thread; after a Stop, on the port it had. False when the port cannot be bound or
    /// the certificate not loaded. The issued tokens stay valid (Tokens().EndAll() ends them).
    bool Start();
    /// Clears the test switches (letting stalled requests go), stops serving and joins the
    /// thread; safe to call twice.
    void Stop();

    int Port() const { return m_port; }
    /// "http://127.0.0.1:PORT/", or https:// with a certificate.
    std::string BaseUrl() const;

    httplib::Server &Http() { return *m_http; }
    RequestJournal &Journal() { return m_journal; }
    TokenStore &Tokens() { return m_tokens; }
    const ServerConfig &Config() const { return m_config; }
    const DemoData &Demo() const { return *m_demo; }
    TestSwitches &Switches() { return m_switches; }
    UploadStore &Uploads() { return m_uploads; }

    /// True when the request carries a bearer token this server issued; otherwise answers
    /// 401 with a bearer challenge and returns false.
    bool Authorize(const httplib::Request &request, httplib::Response &response) const;

private:
    ServerConfig m_config;
    std::unique_ptr<httplib::Server> m_http;
    RequestJournal m_journal;
    TokenStore m_tokens;
    std::unique_ptr<DemoData> m_demo;
    TestSwitches m_switches;
    UploadStore m_uploads;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace Hospital
