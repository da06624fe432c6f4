// SPDX-License-Identifier: MIT
#include "webapi/fileupload.h"

#include "webapi/apiconfig.h"
#include "webapi/apierrorreader.h"
#include "webapi/serverread.h"
#include "webapi/userinfoservice.h"

namespace TornelAppsDoctorWebApi::FileUpload {

namespace {

constexpr int FirstAcceptedStatus = 200;
constexpr int LastAcceptedStatus = 206;
constexpr int UnauthorizedStatus = 401;

bool IsAccepted(int status)
{
    return status >= FirstAcceptedStatus && status <= LastAcceptedStatus;
}

// How an upload whose reply never came whole ended, as far as the client can tell. Once an
// accepted status or the whole body went out, the server may have stored it: sending again
// could store a second copy.
SendOutcome OutcomeOf(const ExchangeFailedException &failure)
{
    if (IsAccepted(failure.Status()))
        return SendOutcome::Unconfirmed;
    if (failure.Status() == UnauthorizedStatus)
        return SendOutcome::SignInRefused;
    if (failure.Status() != 0 || !failure.BodySent())
        return SendOutcome::Failed;
    return SendOutcome::Unconfirmed;
}

// True when the server answers a small read with 401. Any failure of that read says nothing.
QCoro::Task<bool> SignInRefusedAsync(std::shared_ptr<IApiSession> session)
{
    try {
        std::unique_ptr<HttpClient> client = session->GetHttpClient();
        if (!client)
            co_return true;
        const QString url = FormatUrl(UrlFormat::TwoItem, ApiConfig::Instance().BaseUrl(),
                                      QLatin1String(UserInfoService::UserInfoRoute));
        const HttpResponse response = co_await client->GetAsync(url);
        co_return response.StatusCode == UnauthorizedStatus;
    } catch (...) {
        co_return false;
    }
}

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

QCoro::Task<Posted> PostAsync(std::shared_ptr<IApiSession> session, QString url, MultipartContent content,
                              UploadProgress progress)
{
    Posted posted{.outcome = SendOutcome::SignInRefused};
    try {
        std::unique_ptr<HttpClient> client = session->GetHttpClient();
        if (!client)
            throw Runtime::InvalidOperationException(QStringLiteral("Nobody is signed in: no HTTP client."));
        posted.outcome = SendOutcome::Failed;
        HttpResponse response;
        bool statusArrived = false;
        try {
            response = co_await client->PostMultipartAsync(url, content, std::move(progress));
        } catch (const InactiveRequestException &error) {
            // A server gone quiet would keep the question below waiting as long again.
            posted.outcome = OutcomeOf(error);
            throw;
        } catch (const ExchangeFailedException &error) {
            posted.outcome = OutcomeOf(error);
            statusArrived = error.Status() != 0;
            posted.failure = std::current_exception();
        }
        if (posted.failure) {
            // A server that refuses the sign-in from the headers may close the connection
            // before or after the body has gone out, and its 401 is lost with the connection:
            // ask it once more. Without that answer, a body that went out whole may have been
            // stored.
            if (!statusArrived && co_await SignInRefusedAsync(session))
                posted.outcome = SendOutcome::SignInRefused;
            co_return posted;
        }
        if (response.StatusCode == UnauthorizedStatus)
            posted.outcome = SendOutcome::SignInRefused;
        if (!IsAccepted(response.StatusCode))
            throw Runtime::HttpRequestException(response.ReasonPhrase);
        const QString text = QString::fromUtf8(response.Body);
        if (ApiErrorReader::ContainsErrorMarker(text))
            throw Runtime::Exception(ApiErrorReader::ReadErrorMessage(text));
        // Accepted: the server has the upload, but only a stored record read from the reply
        // confirms it.
        posted.outcome = SendOutcome::Unconfirmed;
        posted.body = response.Body;
    } catch (...) {
        posted.failure = std::current_exception();
    }
    co_return posted;
}

} // namespace TornelAppsDoctorWebApi::FileUpload
