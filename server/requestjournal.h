// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace httplib {
struct Request;
}

namespace Hospital {

using NameValueList = std::vector<std::pair<std::string, std::string>>;

/// One request as the server received it.
struct RecordedRequest
{
    std::string method;
    std::string target; ///< as sent, still percent-encoded
    std::string path;   ///< decoded
    NameValueList headers;
    std::string body;   ///< empty for an upload, whose body the route reads itself
    NameValueList form; ///< url-encoded form fields, decoded, in the order sent
    int status = 0;     ///< the status the server answered

    /// The first header of this name (case-insensitive), or empty.
    std::string Header(const std::string &name) const;
};

/// One remote-log entry with its two texts decoded.
struct LogEntry
{
    std::string level; ///< debug, info, warning or error
    std::string first;
    std::string second;
};

/// What the server received, for tests to assert on. The server writes it from its own
/// thread while tests read it, so every member takes the lock and hands out copies.
class RequestJournal
{
public:
    /// Without `keepBodies` the requests are recorded without their body and form fields.
    explicit RequestJournal(bool keepBodies)
        : m_keepBodies(keepBodies)
    {
    }

    void Record(const httplib::Request &request, int status);
    void AddLogEntry(LogEntry entry);
    void Clear();

    std::vector<RecordedRequest> Requests() const;
    std::vector<LogEntry> LogEntries() const;

private:
    const bool m_keepBodies;
    mutable std::mutex m_mutex;
    std::vector<RecordedRequest> m_requests;
    std::vector<LogEntry> m_logEntries;
};

} // namespace Hospital
