// SPDX-License-Identifier: MIT
// The remote log: POST api/log/{level}/{first}/{second}, each text Base64 and then
// percent-encoded, with an empty body. Every entry is kept in the journal.
#include "server/hospitalserver.h"
#include "server/routes.h"
#include "server/urlcoding.h"

namespace Hospital {

namespace {

// Matched on the decoded path; the texts are taken from the raw target, where an encoded
// '/' inside a text is still %2F.
constexpr auto LogPathPattern = R"(/api/log/(debug|info|warning|error)/.*)";
constexpr std::string_view LogTargetPrefix = "/api/log/";

bool DecodeText(std::string_view encoded, std::string &text)
{
    return Base64Decode(PercentDecode(encoded, false), text);
}

bool ParseEntry(std::string_view target, LogEntry &entry)
{
    target = target.substr(0, target.find('?'));
    target.remove_prefix(LogTargetPrefix.size());
    const size_t levelEnd = target.find('/');
    const size_t separator = target.find('/', levelEnd + 1);
    if (levelEnd == std::string_view::npos || separator == std::string_view::npos)
        return false;
    entry.level = std::string(target.substr(0, levelEnd));
    return DecodeText(target.substr(levelEnd + 1, separator - levelEnd - 1), entry.first)
           && DecodeText(target.substr(separator + 1), entry.second);
}

} // namespace

void RegisterLogRoutes(HospitalServer &server)
{
    server.Http().Post(LogPathPattern, [&server](const httplib::Request &request, httplib::Response &response) {
        if (!server.Authorize(request, response) || server.Switches().Apply(request, response))
            return;
        LogEntry entry;
        if (!ParseEntry(request.target, entry)) {
            response.status = 400;
            return;
        }
        server.Journal().AddLogEntry(std::move(entry));
        response.status = 200;
    });
}

} // namespace Hospital
