// SPDX-License-Identifier: MIT
#include "server/hospitalserver.h"

#include "server/demodata.h"
#include "server/routes.h"
#include "server/routevalues.h"

#include <csignal>

namespace Hospital {

namespace {

bool UsesTls(const ServerConfig &config)
{
    return !config.certificateFile.empty() && !config.privateKeyFile.empty();
}

std::unique_ptr<httplib::Server> NewServer(const ServerConfig &config)
{
    if (UsesTls(config))
        return std::make_unique<httplib::SSLServer>(config.certificateFile.c_str(), config.privateKeyFile.c_str());
    return std::make_unique<httplib::Server>();
}

} // namespace

HospitalServer::HospitalServer(ServerConfig config)
    : m_config(std::move(config))
    , m_http(NewServer(m_config))
    , m_journal(m_config.journalBodies)
    , m_tokens(m_config.tokenLifetime)
    , m_demo(std::make_unique<DemoData>())
    , m_uploads(m_config.dataFolder)
{
    // Runs for every request once its body is read and its answer is known, before the
    // answer is written: a client that has its reply (or sees its connection fail) finds the
    // request already recorded.
    m_http->set_post_routing_handler([this](const httplib::Request &request, const httplib::Response &response) {
        m_journal.Record(request, response.status);
        m_switches.Misbehave(request);
    });
    // A failing handler's text stays in the server; the client gets the error body.
    m_http->set_exception_handler([](const auto &, auto &response, std::exception_ptr) { AnswerServerFailure(response); });
    RegisterTokenRoutes(*this);
    RegisterInfoRoutes(*this);
    RegisterLogRoutes(*this);
    RegisterDataRoutes(*this);
    RegisterUploadRoutes(*this);
}

HospitalServer::~HospitalServer()
{
    Stop();
}

bool HospitalServer::Start()
{
    if (!m_http->is_valid())
        return false;
    // Started before: the same port again, as a restarted server takes it.
    const int port = m_port > 0 ? m_port : m_config.port;
    const int bound = port == 0 ? m_http->bind_to_any_port(ServerConfig::Host)
                                : (m_http->bind_to_port(ServerConfig::Host, port) ? port : -1);
    if (bound <= 0)
        return false;
    m_port = bound;
    // httplib writes without MSG_NOSIGNAL: a client that hangs up mid-reply must fail that
    // write, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs; wait for it so Stop() cannot hang.
    while (!m_http->is_running())
        std::this_thread::yield();
    return true;
}

void HospitalServer::Stop()
{
    if (!m_thread.joinable())
        return;
    // A stalled request would hold the server's threads, and so this call, for good.
    m_switches.Clear();
    m_http->stop();
    m_thread.join();
}

std::string HospitalServer::BaseUrl() const
{
    return std::string(UsesTls(m_config) ? "https://" : "http://") + std::string(ServerConfig::Host) + ":" + std::to_string(m_port) + "/";
}

bool HospitalServer::Authorize(const httplib::Request &request, httplib::Response &response) const
{
    if (!m_tokens.UserOfBearer(request.get_header_value("Authorization")).empty())
        return true;
    response.status = 401;
    response.set_header("WWW-Authenticate", "Bearer");
    return false;
}

} // namespace Hospital
