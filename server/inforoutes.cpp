// SPDX-License-Identifier: MIT
// The server-information record the connection test reads; needs no sign-in.
#include "records/serverinfo.h"
#include "server/hospitalserver.h"
#include "server/jsonwriter.h"
#include "server/routes.h"

namespace Hospital {

namespace {
constexpr auto InfoPath = "/api/info";
}

void RegisterInfoRoutes(HospitalServer &server)
{
    server.Http().Get(InfoPath, [&server](const httplib::Request &request, httplib::Response &response) {
        if (server.Switches().Apply(request, response))
            return;
        WebApis::ShareModels::ServerInfo info;
        info.Label = QStringLiteral("Tornel demo hospital");
        info.SecondVersion = QStringLiteral("1.0");
        info.SecondVersionDetail = QStringLiteral("demo database");
        info.Version = QStringLiteral("4.2.0");
        info.VersionDetail = QStringLiteral("loopback test server");
        response.set_content(JsonWriter::Write(info), "application/json");
    });
}

} // namespace Hospital
