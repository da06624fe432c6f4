// SPDX-License-Identifier: MIT
#include "server/requestjournal.h"

#include "server/urlcoding.h"

#include <httplib.h>

#include <strings.h>

namespace Hospital {

std::string RecordedRequest::Header(const std::string &name) const
{
    for (const auto &[key, value] : headers) {
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    }
    return {};
}

void RequestJournal::Record(const httplib::Request &request, int status)
{
    RecordedRequest recorded{request.method, request.target, request.path, {}, {}, {}, status};
    for (const auto &header : request.headers)
        recorded.headers.push_back(header);
    if (m_keepBodies) {
        recorded.body = request.body;
        if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            recorded.form = ParseForm(request.body);
    }
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(recorded));
}

void RequestJournal::AddLogEntry(LogEntry entry)
{
    std::lock_guard lock(m_mutex);
    m_logEntries.push_back(std::move(entry));
}

void RequestJournal::Clear()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_logEntries.clear();
}

std::vector<RecordedRequest> RequestJournal::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<LogEntry> RequestJournal::LogEntries() const
{
    std::lock_guard lock(m_mutex);
    return m_logEntries;
}

} // namespace Hospital
