// SPDX-License-Identifier: MIT
#include "webapi/fileupload.h"

#include "webapi/apierrorreader.h"

namespace TornelAppsDoctorWebApi::FileUpload {

namespace {

constexpr int FirstAcceptedStatus = 200;
constexpr int LastAcceptedStatus = 206;

} // namespace

void AddFile(MultipartContent &content, const WebApis::ShareModels::IFileAttachment *file)
{
    if (!file)
        throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'file')"));
    if (file->Content.isNull())
        throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'content')"));
    if (file->FileName.trimmed().isEmpty())
        throw Runtime::ArgumentNullException(QStringLiteral("The file name is null, empty or blank."));
    content.AddFile(QString::fromLatin1(FieldName), file->FileName, file->Content);
}

QCoro::Task<QByteArray> PostAsync(std::shared_ptr<IApiSession> session, QString url,
                                  MultipartContent content)
{
    std::unique_ptr<HttpClient> client = session->GetHttpClient();
    if (!client)
        throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in: no HTTP client."));
    const HttpResponse response = co_await client->PostMultipartAsync(url, content);
    if (response.StatusCode < FirstAcceptedStatus || response.StatusCode > LastAcceptedStatus)
        throw Runtime::HttpRequestException(response.ReasonPhrase);
    const QString text = QString::fromUtf8(response.Body);
    if (ApiErrorReader::ContainsErrorMarker(text))
        throw Runtime::Exception(ApiErrorReader::ReadErrorMessage(text));
    co_return response.Body;
}

} // namespace TornelAppsDoctorWebApi::FileUpload
