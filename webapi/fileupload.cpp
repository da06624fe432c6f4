// SPDX-License-Identifier: MIT
#include "webapi/fileupload.h"

#include "webapi/apierrorreader.h"

namespace TornelAppsDoctorWebApi::FileUpload {

namespace {

constexpr int FirstAcceptedStatus = 200;
constexpr int LastAcceptedStatus = 206;

// A quoted header parameter as browsers write it in form data: '"', CR and LF
// percent-encoded, so a file name cannot end the parameter or the header.
QByteArray QuotedParameter(const QString &value)
{
    QByteArray text = value.toUtf8();
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

} // namespace

std::unique_ptr<QHttpMultiPart> NewContent()
{
    return std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
}

void AddFile(QHttpMultiPart &content, const WebApis::ShareModels::IFileAttachment *file)
{
    if (!file)
        throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'file')"));
    if (file->Content.isNull())
        throw Runtime::ArgumentNullException(QStringLiteral("Value cannot be null. (Parameter 'content')"));
    if (file->FileName.trimmed().isEmpty())
        throw Runtime::ArgumentNullException(QStringLiteral("The file name is null, empty or blank."));
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=" + QuotedParameter(QString::fromLatin1(FieldName))
                                                 + "; filename=" + QuotedParameter(file->FileName));
    part.setRawHeader("Content-Type", "application/octet-stream");
    part.setBody(file->Content); // shares the bytes, no copy
    content.append(part);
}

QCoro::Task<QByteArray> PostAsync(std::shared_ptr<IApiSession> session, QString url,
                                  std::unique_ptr<QHttpMultiPart> content)
{
    std::unique_ptr<HttpClient> client = session->GetHttpClient();
    if (!client)
        throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in: no HTTP client."));
    const HttpResponse response = co_await client->PostMultipartAsync(url, std::move(content));
    if (response.StatusCode < FirstAcceptedStatus || response.StatusCode > LastAcceptedStatus)
        throw Runtime::HttpRequestException(response.ReasonPhrase);
    const QString text = QString::fromUtf8(response.Body);
    if (ApiErrorReader::ContainsErrorMarker(text))
        throw Runtime::Exception(ApiErrorReader::ReadErrorMessage(text));
    co_return response.Body;
}

} // namespace TornelAppsDoctorWebApi::FileUpload
