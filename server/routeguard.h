// SPDX-License-Identifier: MIT
#pragma once

#include "server/demodata.h"
#include "server/hospitalserver.h"

#include <optional>
#include <string>

namespace Hospital {

/// The type of every JSON reply of the data and upload routes. With the charset named,
/// httplib leaves the body uncompressed; otherwise it answers a client that accepts "br"
/// (Qt does) with Brotli at its slowest level, seconds for a large list on loopback.
inline constexpr auto JsonContentType = "application/json; charset=utf-8";

/// Wraps a data or upload route: the bearer token is checked first, then a test switch of
/// the path may answer instead of the route.
inline httplib::Server::Handler Guarded(HospitalServer &server, httplib::Server::Handler handler)
{
    return [&server, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        if (!server.Authorize(request, response) || server.Switches().Apply(request, response))
            return;
        handler(request, response);
    };
}

/// Answers `json` with 200, or JSON null when there is none: a lookup that finds nothing is
/// an answer ("not found"), which the client must tell from a failed read.
inline void AnswerJson(httplib::Response &response, const std::optional<std::string> &json)
{
    response.status = 200;
    response.set_content(json.value_or("null"), JsonContentType);
}

} // namespace Hospital
