// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"

#include "app/apptext.h"
#include "app/destination.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/uinotifications.h"
#include "core/applicationcontext.h"
#include "platform/runtime/failuretext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

namespace QoAppMobile::iOS {

using Core::ApplicationContext;
using namespace TornelAppsDoctorWebApi;

namespace {
constexpr auto IdentifierNotFoundKey = "PatientIdentNotFound";
constexpr auto IdNotFoundKey = "PatientIdNotFound";
constexpr auto NoCurrentPatientKey = "NoCurrentPatient";
constexpr auto NoRecordKey = "NoPatientRecord";
constexpr auto HomeLogText = "Home screen opened";

/// The destination's patient record is missing: reported with a toast of its own.
class MissingRecordException : public Runtime::NullReferenceException
{
public:
    MissingRecordException()
        : NullReferenceException(QStringLiteral("The patient record is missing."))
    {
    }
};

/// Clears the navigation-in-progress flag when the operation that passed the sign-in check
/// ends, whichever way it ends.
class NavigatingFlagRelease
{
public:
    NavigatingFlagRelease()
        : m_context(ApplicationContext::Instance())
    {
    }
    ~NavigatingFlagRelease() { m_context.SetIsNavigating(false); }

private:
    ApplicationContext &m_context;
};

bool IsMissingRecord(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const MissingRecordException &) {
        return true;
    } catch (...) {
        return false;
    }
}

template <class Record>
void RequireRecord(const std::shared_ptr<Record> &record)
{
    if (!record)
        throw MissingRecordException();
}
} // namespace

AppNavigationService::AppNavigationService()
    : AppNavigationService(Mvvm::ServiceLocator::Current().Resolve<IPatientDataService>(),
                           Mvvm::ServiceLocator::Current().Resolve<IApiSession>())
{
}

AppNavigationService::AppNavigationService(std::shared_ptr<IPatientDataService> dataService,
                                           std::shared_ptr<IApiSession> session)
    : m_dataService(std::move(dataService))
    , m_session(std::move(session))
{
}

void AppNavigationService::ReportFailure(std::exception_ptr failure, const FailureReport &report) const
{
    WebApiLog::LogError(FullTypeName(*this),
                        report.logFullDescription ? Runtime::FullDescriptionOf(failure) : Runtime::StackTraceOf(failure));
    if (report.missingRecordText.isNull())
        return;
    if (IsMissingRecord(failure)) {
        if (report.missingRecordAsInfo)
            UiNotifications::ShowInfoToast(report.missingRecordText);
        else
            UiNotifications::ShowErrorToast(report.missingRecordText);
    } else if (report.warnOnOtherFailure) {
        UiNotifications::ShowWarningToast(report.missingRecordText);
    }
}

template <class ViewModel>
QCoro::Task<bool> AppNavigationService::OpenPageAsync(Navigation navigation, Properties properties,
                                                      FailureReport report, bool recordMissing)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    NavigatingFlagRelease release;
    try {
        if (recordMissing)
            throw MissingRecordException();
        Destination page = Destination::Create<ViewModel>();
        for (const auto &[name, value] : properties)
            page.Set(name, value);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(), report);
    }
    co_return true;
}

QCoro::Task<bool> AppNavigationService::OpenPatientByIdentifierAsync(Navigation navigation, QString identifier,
                                                                     Runtime::Decimal contextId)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    NavigatingFlagRelease release;
    try {
        const std::shared_ptr<PatientRecord> record = co_await m_dataService->GetPatientByIdentifierAsync(identifier);
        RequireRecord(record);
        Destination page = Destination::Create<PatientFileViewModel>();
        page.Set("PatientNumber", record->PatientId)
            .Set("Record", QVariant::fromValue(record))
            .Set("ContextId", QVariant::fromValue(contextId));
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(), {.logFullDescription = true,
                                                 .missingRecordText = AppText(IdentifierNotFoundKey).arg(identifier),
                                                 .warnOnOtherFailure = true});
    }
    co_return true;
}

QCoro::Task<bool> AppNavigationService::OpenPatientByIdAsync(Navigation navigation, int patientId,
                                                             Runtime::Decimal contextId)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    NavigatingFlagRelease release;
    try {
        const std::shared_ptr<PatientRecord> record = co_await m_dataService->GetPatientByIdAsync(patientId);
        RequireRecord(record);
        Destination page = Destination::Create<PatientFileViewModel>();
        page.Set("PatientNumber", patientId)
            .Set("Record", QVariant::fromValue(record))
            .Set("ContextId", QVariant::fromValue(contextId));
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(),
                      {.logFullDescription = true, .missingRecordText = AppText(IdNotFoundKey).arg(patientId)});
    }
    co_return true;
}

QCoro::Task<bool> AppNavigationService::OpenHomeAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    WebApiLog::LogInfo(FullTypeName(*this), QString::fromLatin1(HomeLogText));
    const bool opened = co_await OpenPageAsync<HomeViewModel>(std::move(navigation));
    co_return opened;
}

QCoro::Task<bool> AppNavigationService::OpenWorkItemListAsync(Navigation navigation,
                                                              Core::OptionalList<WorkItem> workItems)
{
    return OpenPageAsync<WorkItemListViewModel>(std::move(navigation), {{"WorkItems", QVariant::fromValue(workItems)}});
}

QCoro::Task<bool> AppNavigationService::OpenGroupListAsync(Navigation navigation)
{
    return OpenGroupListPageAsync(std::move(navigation));
}

QCoro::Task<bool> AppNavigationService::OpenUserPatientListAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    NavigatingFlagRelease release;
    try {
        // The page comes first: its view model exists while the list is read.
        Destination page = Destination::Create<PatientListViewModel>();
        const Core::OptionalList<PatientRecord> patients = co_await m_dataService->GetUserPatientListAsync();
        page.Set("Patients", QVariant::fromValue(patients)).Set("ListMode", 1);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(), {});
    }
    co_return true;
}

QCoro::Task<bool> AppNavigationService::OpenGroupPatientListAsync(Navigation navigation, Runtime::Decimal groupId,
                                                                  Core::OptionalList<PatientRecord> patients)
{
    return OpenPageAsync<PatientListViewModel>(
        std::move(navigation), {{"GroupId", QVariant::fromValue(groupId)}, {"Patients", QVariant::fromValue(patients)}});
}

QCoro::Task<bool> AppNavigationService::OpenPatientSearchAsync(Navigation navigation)
{
    return OpenPageAsync<PatientSearchViewModel>(std::move(navigation));
}

QCoro::Task<bool> AppNavigationService::OpenDateRangeListAsync(Navigation navigation,
                                                               Core::OptionalList<DateRangeEntry> entries)
{
    return OpenPageAsync<DateRangeListViewModel>(std::move(navigation), {{"Entries", QVariant::fromValue(entries)}});
}

QCoro::Task<bool> AppNavigationService::OpenCurrentPatientAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    NavigatingFlagRelease release;
    try {
        // A data service of its own for this call, not the one the service keeps.
        const auto dataService = Mvvm::ServiceLocator::Current().Resolve<IPatientDataService>();
        const std::shared_ptr<PatientRecord> record = co_await dataService->GetCurrentPatientAsync();
        RequireRecord(record);
        Destination page = Destination::Create<PatientFileViewModel>();
        page.Set("Record", QVariant::fromValue(record)).Set("PatientNumber", record->PatientId);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(),
                      {.missingRecordText = AppText(NoCurrentPatientKey), .missingRecordAsInfo = true});
    }
    co_return true;
}

QCoro::Task<bool> AppNavigationService::OpenDictationAsync(Navigation navigation,
                                                           std::shared_ptr<PatientRecord> record,
                                                           std::shared_ptr<WorkItem> workItem,
                                                           Runtime::Decimal contextId)
{
    Properties properties{{"Record", QVariant::fromValue(record)},
                          {"WorkItem", QVariant::fromValue(workItem)},
                          {"ContextId", QVariant::fromValue(contextId)}};
    if (workItem)
        properties.append({"WorkItemText", workItem->Text2});
    return OpenPageAsync<DictationViewModel>(std::move(navigation), std::move(properties),
                                             {.missingRecordText = AppText(NoRecordKey)}, !record);
}

QCoro::Task<bool> AppNavigationService::OpenPhotoCaptureAsync(Navigation navigation,
                                                              std::shared_ptr<PatientRecord> record,
                                                              Runtime::Decimal)
{
    return OpenPageAsync<PhotoCaptureViewModel>(std::move(navigation), {{"Record", QVariant::fromValue(record)}},
                                                {.missingRecordText = AppText(NoRecordKey)}, !record);
}

QCoro::Task<bool> AppNavigationService::OpenPatientFileAsync(Navigation navigation,
                                                             std::shared_ptr<PatientRecord> record,
                                                             Runtime::Decimal contextId)
{
    if (!record)
        return OpenPageAsync<PatientFileViewModel>(std::move(navigation), {},
                                                   {.missingRecordText = AppText(NoRecordKey)}, true);
    return OpenPageAsync<PatientFileViewModel>(std::move(navigation),
                                               {{"Record", QVariant::fromValue(record)},
                                                {"PatientNumber", record->PatientId},
                                                {"ContextId", QVariant::fromValue(contextId)}});
}

QCoro::Task<bool> AppNavigationService::OpenGroupListPageAsync(Navigation navigation)
{
    return OpenPageAsync<GroupListViewModel>(std::move(navigation));
}

QCoro::Task<bool> AppNavigationService::OpenDateRangeListPageAsync(Navigation navigation)
{
    return OpenPageAsync<DateRangeListViewModel>(std::move(navigation));
}

} // namespace QoAppMobile::iOS
