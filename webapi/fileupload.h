// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"
#include "records/ifileattachment.h"
#include "records/jsonreader.h"
#include "webapi/iapisession.h"
#include "webapi/multipartcontent.h"
#include "webapi/sendoutcome.h"
#include "webapi/servicefailure.h"
#include "webapi/uploadprogress.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <typeinfo>

namespace TornelAppsDoctorWebApi {

/// A record type the uploads can send: one of the file-attachment family.
template <class PatientFileModel>
concept FileAttachmentModel = std::derived_from<PatientFileModel, WebApis::ShareModels::IFileAttachment>;

/// The multipart/form-data uploads: one part per file, each under FieldName with the file's
/// name. Statuses 200 to 206 count; a reply with the error marker is a failure.
namespace FileUpload {

/// The form field name of every file part.
inline constexpr auto FieldName = "file";

/// Adds `file` as one part; throws for a null file, null `Content` or a blank file name.
void AddFile(MultipartContent &content, const WebApis::ShareModels::IFileAttachment *file);

/// The end of one multipart POST: the reply body once the server accepted it, how far the
/// upload went, and the failure when it was not accepted.
struct Posted
{
    QByteArray body;
    /// SignInRefused (no client, 401), Failed (refused, or not all sent), Unconfirmed (an
    /// accepted status, or the whole body went out and the reply was lost). After an accepted
    /// status only the caller, reading the stored record from the body, can tell Taken.
    SendOutcome outcome = SendOutcome::Failed;
    /// Set unless the server accepted it: no client, a status outside 200-206, an error
    /// reply (its message) or no whole reply.
    std::exception_ptr failure;
};

/// POSTs `content` with a fresh client from `session`, telling `progress` how much of it has
/// gone out. Never faults: the failure travels in the result.
QCoro::Task<Posted> PostAsync(std::shared_ptr<IApiSession> session, QString url, MultipartContent content,
                              UploadProgress progress);

} // namespace FileUpload

/// Sends one file; the record the server stored, or null (one error entry under
/// `serviceType` on failure; an empty reply is no record and no failure). Taken only with
/// a stored record read from the reply; an accepted reply without one is Unconfirmed.
template <FileAttachmentModel PatientFileModel>
QCoro::Task<SendResult<std::shared_ptr<PatientFileModel>>>
UploadFileToServerAsync(std::shared_ptr<IApiSession> session, const std::type_info *serviceType, QString url,
                        std::shared_ptr<PatientFileModel> file, UploadProgress progress)
{
    SendResult<std::shared_ptr<PatientFileModel>> result;
    try {
        MultipartContent content;
        FileUpload::AddFile(content, file.get());
        const FileUpload::Posted posted =
            co_await FileUpload::PostAsync(session, std::move(url), std::move(content), std::move(progress));
        result.outcome = posted.outcome;
        if (posted.failure)
            std::rethrow_exception(posted.failure);
        if (posted.body.trimmed().isEmpty())
            co_return result;
        result.stored = WebApis::ShareModels::JsonReader::Read<std::shared_ptr<PatientFileModel>>(posted.body);
        if (result.stored)
            result.outcome = SendOutcome::Taken;
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    co_return result;
}

/// Sends `files` in one request; the stored records in reply order, or no list (one error
/// entry under `serviceType` on failure, also when the reply holds no list). Taken only when
/// the list names a stored record; an empty list leaves it Unconfirmed.
template <FileAttachmentModel PatientFileModel>
QCoro::Task<SendResult<std::optional<WebApis::ShareModels::RecordList<PatientFileModel>>>>
UploadFilesToServerAsync(std::shared_ptr<IApiSession> session, const std::type_info *serviceType, QString url,
                         std::optional<WebApis::ShareModels::RecordList<PatientFileModel>> files,
                         UploadProgress progress)
{
    using List = std::optional<WebApis::ShareModels::RecordList<PatientFileModel>>;
    SendResult<List> result;
    try {
        if (!files)
            throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'files')"));
        MultipartContent content;
        for (const auto &file : *files)
            FileUpload::AddFile(content, file.get());
        const FileUpload::Posted posted =
            co_await FileUpload::PostAsync(session, std::move(url), std::move(content), std::move(progress));
        result.outcome = posted.outcome;
        if (posted.failure)
            std::rethrow_exception(posted.failure);
        List records = WebApis::ShareModels::JsonReader::Read<List>(posted.body);
        if (!records)
            throw Runtime::NullReferenceException(QStringLiteral("The reply holds no list of records."));
        if (!records->isEmpty())
            result.outcome = SendOutcome::Taken;
        result.stored = std::move(records);
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    co_return result;
}

} // namespace TornelAppsDoctorWebApi
