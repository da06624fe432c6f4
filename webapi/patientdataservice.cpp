// SPDX-License-Identifier: MIT
#include "webapi/patientdataservice.h"

#include "webapi/apiconfig.h"

#include <QUrl>

namespace TornelAppsDoctorWebApi {

using WebApis::ShareModels::PatientFile;
using WebApis::ShareModels::PatientSummary;
using WebApis::ShareModels::ReferenceItem;

namespace {

QString BaseUrl()
{
    return ApiConfig::Instance().BaseUrl();
}

QString BoolUrlText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

Runtime::ArgumentNullException MissingArgument(const char *parameter)
{
    return Runtime::ArgumentNullException(
        QStringLiteral("Value cannot be null. (Parameter '%1')").arg(QLatin1String(parameter)));
}

// The identifier is the user's input: one percent-encoded segment (RFC 3986), so '/', '?',
// '#' or '%' stay inside it.
QString IdentifierSegment(const QString &identifier)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

// "." and ".." are dot segments whatever their encoding (%2E is '.'), which clients and
// servers resolve: no patient can be asked for by them.
bool IsDotSegment(const QString &identifier)
{
    return identifier == u"." || identifier == u"..";
}

QCoro::Task<std::shared_ptr<PatientRecord>> NoPatientAsync()
{
    co_return std::shared_ptr<PatientRecord>();
}

} // namespace

QCoro::Task<std::shared_ptr<PatientRecord>> PatientDataService::GetPatientByIdentifierAsync(QString identifier)
{
    // Nothing is asked, and the answer is that there is no such patient: not a failed read.
    if (IsDotSegment(identifier)) {
        Session()->SetLastReadOutcome(ReadOutcome::Answered);
        return NoPatientAsync();
    }
    return ReadAsync<std::shared_ptr<PatientRecord>>([identifier] {
        if (identifier.isNull())
            throw MissingArgument("id");
        return FormatUrl(UrlFormat::ThreeItem, BaseUrl(), QLatin1String(PatientRoute), IdentifierSegment(identifier));
    });
}

QCoro::Task<std::shared_ptr<PatientRecord>> PatientDataService::GetPatientByIdAsync(int patientId)
{
    return ReadAsync<std::shared_ptr<PatientRecord>>([patientId] {
        return FormatUrl(UrlFormat::ThreeItem, BaseUrl(), QLatin1String(PatientByIdRoute), QString::number(patientId));
    });
}

QCoro::Task<IPatientDataService::OptionalList<PatientRecord>>
PatientDataService::GetDefaultPatientListAsync(Runtime::Decimal groupId)
{
    const std::type_info *serviceType = &typeid(*this);
    try {
        co_return co_await GetPatientListAsync(groupId, QString::fromLatin1(DefaultListRoute));
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<IPatientDataService::OptionalList<PatientRecord>>
PatientDataService::GetPatientListAsync(Runtime::Decimal groupId, QString listRoute)
{
    return ReadAsync<OptionalList<PatientRecord>>([groupId, listRoute] {
        return FormatUrl(UrlFormat::ThreeItem, BaseUrl(), listRoute, QString::number(groupId.ToInt64RoundHalfEven()));
    });
}

QCoro::Task<int> PatientDataService::GetUserModeAsync()
{
    return ReadAsync<int>([] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(UserModeRoute)); });
}

QCoro::Task<IPatientDataService::OptionalList<PatientRecord>> PatientDataService::GetUserPatientListAsync()
{
    return ReadAsync<OptionalList<PatientRecord>>(
        [] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(UserPatientListRoute)); });
}

QCoro::Task<IPatientDataService::OptionalList<ReferenceItem>> PatientDataService::GetReferenceDataAsync()
{
    return ReadAsync<OptionalList<ReferenceItem>>(
        [] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(ReferenceDataRoute)); });
}

QCoro::Task<IPatientDataService::OptionalList<WorkItem>> PatientDataService::GetWorkItemsAsync()
{
    return ReadAsync<OptionalList<WorkItem>>(
        [] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(WorkItemRoute)); });
}

QCoro::Task<IPatientDataService::OptionalList<ReferenceItem>> PatientDataService::GetSecondaryReferenceDataAsync()
{
    return ReadAsync<OptionalList<ReferenceItem>>(
        [] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(SecondaryReferenceDataRoute)); });
}

QCoro::Task<SendResult<IPatientDataService::OptionalList<PatientFile>>>
PatientDataService::UploadPatientFilesAsync(std::shared_ptr<PatientSummary> patient, OptionalList<PatientFile> files,
                                            UploadProgress progress)
{
    if (!patient)
        throw MissingArgument("patient");
    if (!files)
        throw MissingArgument("file");
    if (files->isEmpty())
        throw Runtime::InvalidOperationException(QStringLiteral("Sequence contains no elements"));
    if (!files->first())
        throw Runtime::NullReferenceException(QStringLiteral("The first file is null."));
    const QString url = FormatUrl(PatientFilesUrlFormat, BaseUrl(), QLatin1String(PatientRoute),
                                  QString::number(patient->PatientId), QString::number(files->first()->ReferenceItemId));
    co_return co_await UploadFilesAsync<PatientFile>(url, std::move(files), std::move(progress));
}

QCoro::Task<std::shared_ptr<PatientRecord>> PatientDataService::GetCurrentPatientAsync()
{
    return ReadAsync<std::shared_ptr<PatientRecord>>(
        [] { return FormatUrl(UrlFormat::TwoItem, BaseUrl(), QLatin1String(CurrentPatientRoute)); });
}

QCoro::Task<SendResult<std::shared_ptr<WorkItem>>>
PatientDataService::UploadWorkItemForRecordAsync(std::shared_ptr<PatientSummary> patient,
                                                 std::shared_ptr<WorkItem> record, UploadProgress progress)
{
    if (!patient)
        throw MissingArgument("patient");
    if (!record)
        throw MissingArgument("file");
    const QString url = FormatUrl(RecordDictationUrlFormat, BaseUrl(), QLatin1String(PatientRoute),
                                  QString::number(patient->PatientId), QString::number(patient->PrimaryNumber),
                                  QString::number(patient->SecondaryNumber), QString::number(record->ReferenceItemId),
                                  BoolUrlText(record->Flag));
    co_return co_await UploadFileAsync<WorkItem>(url, std::move(record), std::move(progress));
}

QCoro::Task<SendResult<std::shared_ptr<WorkItem>>>
PatientDataService::UploadWorkItemAsync(std::shared_ptr<WorkItem> record, UploadProgress progress)
{
    if (!record)
        throw MissingArgument("file");
    const QString url = FormatUrl(WorkItemDictationUrlFormat, BaseUrl(), QLatin1String(PatientRoute),
                                  QString::number(record->Number2), QString::number(record->ReferenceItemId),
                                  BoolUrlText(record->Flag));
    co_return co_await UploadFileAsync<WorkItem>(url, std::move(record), std::move(progress));
}

} // namespace TornelAppsDoctorWebApi
