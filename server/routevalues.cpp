// SPDX-License-Identifier: MIT
#include "server/routevalues.h"

#include "server/jsonwriter.h"
#include "server/routeguard.h"

namespace Hospital {

std::string ErrorBody(std::string_view code, std::string_view message)
{
    return "{\"error\":" + JsonWriter::Quote(code) + ",\"message\":" + JsonWriter::Quote(message) + "}";
}

void AnswerError(httplib::Response &response, int status, std::string_view code, std::string_view message)
{
    response.status = status;
    response.set_content(ErrorBody(code, message), JsonContentType);
}

void AnswerBadRouteValue(httplib::Response &response, std::string_view value)
{
    AnswerError(response, 400, "bad_route_value",
                "The route value " + std::string(value) + " is out of the range the server takes.");
}

void AnswerServerFailure(httplib::Response &response)
{
    AnswerError(response, 500, "server_error", "The server could not answer the request.");
}

} // namespace Hospital
