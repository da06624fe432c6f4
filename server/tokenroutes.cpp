// SPDX-License-Identifier: MIT
// The OAuth 2 token endpoint (RFC 6749): the password grant with HTTP Basic client credentials.
#include "server/hospitalserver.h"
#include "server/jsonwriter.h"
#include "server/routes.h"
#include "server/urlcoding.h"

namespace Hospital {

namespace {

constexpr auto TokenPath = "/token";
constexpr auto UserClaimKey = "user_name";
constexpr std::string_view BasicPrefix = "Basic ";

void AnswerError(httplib::Response &response, int status, const std::string &error)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_content("{\"error\":" + JsonWriter::Quote(error) + "}", "application/json");
}

std::string FormValue(const NameValueList &form, const std::string &key)
{
    for (const auto &[name, value] : form) {
        if (name == key)
            return value;
    }
    return {};
}

bool ClientAuthenticated(const HospitalServer &server, const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    std::string credentials;
    if (header.compare(0, BasicPrefix.size(), BasicPrefix) != 0
        || !Base64Decode(std::string_view(header).substr(BasicPrefix.size()), credentials))
        return false;
    return credentials == server.Config().clientId + ":" + server.Config().clientSecret;
}

} // namespace

void RegisterTokenRoutes(HospitalServer &server)
{
    server.Http().Post(TokenPath, [&server](const httplib::Request &request, httplib::Response &response) {
        if (server.Switches().Apply(request, response))
            return;
        if (!ClientAuthenticated(server, request)) {
            response.set_header("WWW-Authenticate", "Basic");
            AnswerError(response, 401, "invalid_client");
            return;
        }
        const NameValueList form = ParseForm(request.body);
        if (FormValue(form, "grant_type") != "password") {
            AnswerError(response, 400, "unsupported_grant_type");
            return;
        }
        const std::string userName = FormValue(form, "username");
        const auto user = server.Config().users.find(userName);
        if (user == server.Config().users.end() || user->second != FormValue(form, "password")) {
            AnswerError(response, 400, "invalid_grant");
            return;
        }
        response.set_header("Cache-Control", "no-store");
        response.set_content("{\"access_token\":" + JsonWriter::Quote(server.Tokens().Issue(userName))
                                 + ",\"token_type\":\"bearer\",\"expires_in\":" + std::to_string(server.Config().tokenLifetime.count())
                                 + ",\"" + UserClaimKey + "\":" + JsonWriter::Quote(userName) + "}",
                             "application/json");
    });
}

} // namespace Hospital
