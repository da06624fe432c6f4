// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"
#include "records/ifileattachment.h"
#include "records/jsonreader.h"
#include "webapi/iapisession.h"
#include "webapi/multipartcontent.h"
#include "webapi/servicefailure.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <concepts>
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
/// POSTs `content` with a fresh client from `session` and returns the reply body; throws
/// with no client, on a status outside 200-206, for an error reply (its message), and when no
/// whole reply came. The session's LastSendOutcome tells the ends apart: SignInRefused (no
/// client, 401), Failed (refused or not all sent), Unconfirmed (an accepted status, or the
/// whole body went out and the reply was lost); after an accepted status it stays Unconfirmed
/// until the caller has read the stored record from the reply and sets Taken.
QCoro::Task<QByteArray> PostAsync(std::shared_ptr<IApiSession> session, QString url,
                                  MultipartContent content);

} // namespace FileUpload

/// Sends one file; the record the server stored, or null (one error entry under
/// `serviceType` on failure; an empty reply is no record and no failure, but the server's
/// accepted status leaves it Unconfirmed).
template <FileAttachmentModel PatientFileModel>
QCoro::Task<std::shared_ptr<PatientFileModel>> UploadFileToServerAsync(std::shared_ptr<IApiSession> session,
                                                                       const std::type_info *serviceType, QString url,
                                                                       std::shared_ptr<PatientFileModel> file)
{
    try {
        session->SetLastSendOutcome(SendOutcome::Failed);
        MultipartContent content;
        FileUpload::AddFile(content, file.get());
        const QByteArray reply = co_await FileUpload::PostAsync(session, std::move(url), std::move(content));
        if (reply.trimmed().isEmpty())
            co_return std::shared_ptr<PatientFileModel>();
        auto record = WebApis::ShareModels::JsonReader::Read<std::shared_ptr<PatientFileModel>>(reply);
        if (record)
            session->SetLastSendOutcome(SendOutcome::Taken);
        co_return record;
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    co_return std::shared_ptr<PatientFileModel>();
}

/// Sends `files` in one request; the stored records in reply order, or no list (one error
/// entry under `serviceType` on failure, also when the reply holds no list).
template <FileAttachmentModel PatientFileModel>
QCoro::Task<std::optional<WebApis::ShareModels::RecordList<PatientFileModel>>>
UploadFilesToServerAsync(std::shared_ptr<IApiSession> session, const std::type_info *serviceType, QString url,
                         std::optional<WebApis::ShareModels::RecordList<PatientFileModel>> files)
{
    using List = std::optional<WebApis::ShareModels::RecordList<PatientFileModel>>;
    try {
        session->SetLastSendOutcome(SendOutcome::Failed);
        if (!files)
            throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'files')"));
        MultipartContent content;
        for (const auto &file : *files)
            FileUpload::AddFile(content, file.get());
        const QByteArray reply = co_await FileUpload::PostAsync(session, std::move(url), std::move(content));
        List records = WebApis::ShareModels::JsonReader::Read<List>(reply);
        if (!records)
            throw Runtime::NullReferenceException(QStringLiteral("The reply holds no list of records."));
        session->SetLastSendOutcome(SendOutcome::Taken);
        co_return records;
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    co_return std::nullopt;
}

} // namespace TornelAppsDoctorWebApi
