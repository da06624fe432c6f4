// SPDX-License-Identifier: MIT
// The data reads: parameters, groups, the user, patients and patient lists, reference data,
// work items, code lookup and date ranges; all need a bearer token.
#include "server/routeguard.h"
#include "server/routes.h"
#include "server/routevalues.h"
#include "server/urlcoding.h"

#include <QDate>
#include <QString>

namespace Hospital {

namespace {

constexpr std::string_view PatientTargetPrefix = "/api/patients/";
constexpr std::pair<const char *, const char *> FixtureRoutes[] = {
    {"/api/groups", "groups"},
    {"/api/referencedata", "referenceData"},
    {"/api/secondaryrefs", "secondaryReferenceData"},
    {"/api/workitems", "workItems"},
};

// The number of the route at `match`; answers 400 with the error body when it is out of range.
template <class T = int>
std::optional<T> Number(const httplib::Request &request, size_t match, httplib::Response &response)
{
    const std::string text = request.matches[match].str();
    const std::optional<T> number = RouteNumber<T>(text);
    if (!number)
        AnswerBadRouteValue(response, text);
    return number;
}

// A date-range bound: the screens write it with a date format of their own; its first eight
// digits are the day (yyyyMMdd).
QDate BoundDay(const std::string &bound)
{
    std::string digits;
    for (const char c : bound) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    return QDate::fromString(QString::fromStdString(digits.substr(0, 8)), u"yyyyMMdd");
}

// The typed identifier arrives as one percent-encoded segment; it is taken from the raw
// target, since the decoded path no longer tells an encoded '/' from a separator.
std::optional<std::string> PatientByIdentifier(const DemoData &demo, std::string_view target)
{
    target = target.substr(0, target.find('?'));
    target.remove_prefix(PatientTargetPrefix.size());
    if (target.find('/') != std::string_view::npos)
        return std::nullopt;
    return demo.PatientByCode(QString::fromStdString(PercentDecode(target, false)));
}

} // namespace

void RegisterDataRoutes(HospitalServer &server)
{
    auto &http = server.Http();
    const DemoData &demo = server.Demo();
    auto get = [&](const char *pattern, httplib::Server::Handler handler) {
        http.Get(pattern, Guarded(server, std::move(handler)));
    };
    // Routes that serve a part of the fixture as it stands.
    for (const auto &[path, section] : FixtureRoutes)
        get(path, [&demo, section = section](const auto &, auto &response) {
            AnswerJson(response, demo.Section(section));
        });
    // The signed-in user's own record and mode, by the user of the bearer token.
    auto user = [&server](const httplib::Request &request) {
        return server.Tokens().UserOfBearer(request.get_header_value("Authorization"));
    };
    get("/api/users/current", [&demo, user](const auto &request, auto &response) {
        AnswerJson(response, demo.User(user(request)));
    });
    get("/api/users/current/mode", [&demo, user](const auto &request, auto &response) {
        AnswerJson(response, demo.UserMode(user(request)));
    });
    get(R"(/api/parameters/(-?\d+))", [&demo](const auto &request, auto &response) {
        if (const auto number = Number(request, 1, response))
            AnswerJson(response, demo.Parameter(*number, std::nullopt));
    });
    get(R"(/api/parameters/(-?\d+)/(-?\d+))", [&demo](const auto &request, auto &response) {
        const auto number = Number(request, 1, response);
        const auto scope = number ? Number(request, 2, response) : std::nullopt;
        if (scope)
            AnswerJson(response, demo.Parameter(*number, *scope));
    });
    get("/api/users/current/patients",
        [&demo](const auto &, auto &response) { AnswerJson(response, demo.UserPatients()); });
    get(R"(/api/codes/(.+)/([^/]+))", [&demo](const auto &request, auto &response) {
        AnswerJson(response, demo.Code(QString::fromStdString(request.matches[1].str())));
    });
    get(R"(/api/daterange/([^/]*)/([^/]*))", [&demo](const auto &request, auto &response) {
        const QDate from = BoundDay(request.matches[1].str());
        const QDate to = BoundDay(request.matches[2].str());
        if (!from.isValid() || !to.isValid()) {
            response.status = 400;
            return;
        }
        AnswerJson(response, demo.DateRange(from, to));
    });
    get(R"(/api/grouppatients/(-?\d+))", [&demo](const auto &request, auto &response) {
        if (const auto group = Number<qint64>(request, 1, response))
            AnswerJson(response, demo.GroupPatients(*group));
    });
    get(R"(/api/patientsbyid/(-?\d+))", [&demo](const auto &request, auto &response) {
        if (const auto patient = Number(request, 1, response))
            AnswerJson(response, demo.PatientById(*patient));
    });
    get(R"(/api/patients/.*)", [&demo](const auto &request, auto &response) {
        AnswerJson(response, PatientByIdentifier(demo, request.target));
    });
    get("/api/currentpatient", [&demo](const auto &, auto &response) { AnswerJson(response, demo.CurrentPatient()); });
}

} // namespace Hospital
