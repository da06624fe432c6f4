// SPDX-License-Identifier: MIT
// The uploads: photos of a patient (several files) and dictations (one file), as
// multipart/form-data. A wrong request (unknown patient or work item, no file, an empty
// file) is answered with an error body that carries the "error" key; a route number out of
// range with that body and 400. Every value of the request is checked before the first file
// is stored, so a refused upload leaves nothing behind. The token and the announced size are
// checked before a byte of the body is read: 401 and 413 cost the server nothing.
#include "records/fileattachmentdetails.h"
#include "records/patientfile.h"
#include "server/jsonwriter.h"
#include "server/routeguard.h"
#include "server/routes.h"
#include "server/routevalues.h"

#include <QDateTime>

namespace Hospital {

namespace {

using WebApis::ShareModels::FileAttachment;
using WebApis::ShareModels::FileAttachmentDetails;
using WebApis::ShareModels::PatientFile;

constexpr auto FileField = "file";

// A refused upload. The client reads the error body of a success status as a failure.
struct BadUpload
{
    std::string code;
    std::string message;
    int status = 200;
};

// The route's number at `match`; refuses the upload when it is out of the range of an int.
int Number(const httplib::Request &request, size_t match)
{
    const std::string text = request.matches[match].str();
    const std::optional<int> number = RouteNumber<int>(text);
    if (!number)
        throw BadUpload{"bad_route_value", "The route value " + text + " is out of the range the server takes.", 400};
    return *number;
}

// Notes the parts that are no file and returns the file parts, in the order sent; refuses an upload without
// a file part or with an empty one.
std::vector<httplib::MultipartFormData> FileParts(UploadStore &store, const httplib::Request &request)
{
    std::vector<httplib::MultipartFormData> files;
    for (const auto &[field, part] : request.files) {
        if (field == FileField)
            files.push_back(part);
        else
            store.Note({field, part.filename, part.content.size(), {}});
    }
    if (files.empty())
        throw BadUpload{"no_file", "The upload holds no file."};
    for (const auto &file : files) {
        if (file.content.empty())
            throw BadUpload{"empty_file", "The file " + file.filename + " is empty."};
    }
    return files;
}

template <class Record>
Record Stored(UploadStore &store, const std::string &owner, const httplib::MultipartFormData &part)
{
    const auto path = store.Store(owner, part.filename, part.content);
    store.Note({FileField, part.filename, part.content.size(), path});
    Record record;
    record.FileName = QString::fromStdString(path.filename().string());
    record.Date = QDateTime::currentDateTime();
    return record;
}

void RequirePatient(const DemoData &demo, int patientId)
{
    if (!demo.HasPatient(patientId))
        throw BadUpload{"unknown_patient", "Unknown patient " + std::to_string(patientId) + "."};
}

// The announced body length, or nothing when the request announces none (chunked).
std::optional<std::uint64_t> ContentLength(const httplib::Request &request)
{
    if (!request.has_header("Content-Length"))
        return std::nullopt;
    return request.get_header_value<std::uint64_t>("Content-Length");
}

// Reads the multipart body into `files`, as httplib does before a plain handler. A body that
// turns out larger than `limit` is answered 413, one that cannot be read 400, and false
// returned. A body of another type is left unread: it holds no file.
bool ReadFiles(const httplib::Request &request, const httplib::ContentReader &read, std::uint64_t limit,
               httplib::MultipartFormDataMap &files, httplib::Response &response)
{
    if (!request.is_multipart_form_data())
        return true;
    std::uint64_t received = 0;
    httplib::MultipartFormData *current = nullptr;
    const bool whole = read(
        [&](const httplib::MultipartFormData &part) {
            current = &files.emplace(part.name, part)->second;
            return true;
        },
        [&](const char *data, size_t length) {
            received += length;
            if (received > limit)
                return false;
            current->content.append(data, length);
            return true;
        });
    if (!whole)
        response.status = received > limit ? 413 : 400;
    return whole;
}

// Wraps an upload route: the bearer token first, then the announced size, both before the
// body is read; then the body, a test switch of the path, and the route.
httplib::Server::HandlerWithContentReader GuardedUpload(HospitalServer &server, httplib::Server::Handler handler)
{
    return [&server, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response,
                                                   const httplib::ContentReader &read) {
        if (!server.Authorize(request, response))
            return;
        const std::uint64_t limit = server.Config().uploadLimit;
        if (ContentLength(request).value_or(0) > limit) {
            response.status = 413;
            return;
        }
        httplib::Request withFiles = request;
        if (!ReadFiles(request, read, limit, withFiles.files, response))
            return;
        if (server.Switches().Apply(withFiles, response))
            return;
        handler(withFiles, response);
    };
}

// Runs an upload handler, turning a refused request into the error body.
httplib::Server::Handler Upload(std::function<void(const httplib::Request &, httplib::Response &)> handler)
{
    return [handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
        try {
            handler(request, response);
        } catch (const BadUpload &error) {
            AnswerError(response, error.status, error.code, error.message);
        }
    };
}

} // namespace

void RegisterUploadRoutes(HospitalServer &server)
{
    auto &http = server.Http();
    const DemoData &demo = server.Demo();
    UploadStore &store = server.Uploads();

    http.Post(R"(/api/patients/(-?\d+)/files/(-?\d+))",
              GuardedUpload(server, Upload([&demo, &store](const auto &request, auto &response) {
                  const int patientId = Number(request, 1);
                  RequirePatient(demo, patientId);
                  const int referenceItemId = Number(request, 2);
                  std::string reply = "[";
                  for (const auto &part : FileParts(store, request)) {
                      PatientFile record = Stored<PatientFile>(store, std::to_string(patientId), part);
                      record.PatientId = patientId;
                      record.ReferenceItemId = referenceItemId;
                      reply += (reply.size() > 1 ? "," : "") + JsonWriter::Write(record);
                  }
                  response.status = 201;
                  response.set_content(reply + "]", JsonContentType);
              })));

    http.Post(R"(/api/patients/(-?\d+)/dictation/(-?\d+)/(-?\d+)/(-?\d+)/(True|False))",
              GuardedUpload(server, Upload([&demo, &store](const auto &request, auto &response) {
                  const int patientId = Number(request, 1);
                  RequirePatient(demo, patientId);
                  // The patient's two further numbers are not kept, but checked like every route value.
                  Number(request, 2);
                  Number(request, 3);
                  const int referenceItemId = Number(request, 4);
                  const auto files = FileParts(store, request);
                  auto record = Stored<FileAttachmentDetails>(store, std::to_string(patientId), files.front());
                  record.PatientId = patientId;
                  record.ReferenceItemId = referenceItemId;
                  record.Flag = request.matches[5].str() == "True";
                  response.status = 201;
                  response.set_content(JsonWriter::Write(record), JsonContentType);
              })));

    http.Post(R"(/api/patients/workitem/(-?\d+)/(-?\d+)/(True|False))",
              GuardedUpload(server, Upload([&demo, &store](const auto &request, auto &response) {
                  const int number = Number(request, 1);
                  if (!demo.HasWorkItem(number))
                      throw BadUpload{"unknown_work_item", "Unknown work item " + std::to_string(number) + "."};
                  const int referenceItemId = Number(request, 2);
                  const auto files = FileParts(store, request);
                  auto record = Stored<FileAttachmentDetails>(store, "workitem-" + std::to_string(number), files.front());
                  record.Number2 = number;
                  record.ReferenceItemId = referenceItemId;
                  record.Flag = request.matches[3].str() == "True";
                  response.status = 201;
                  response.set_content(JsonWriter::Write(record), JsonContentType);
              })));
}

} // namespace Hospital
