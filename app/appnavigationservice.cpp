// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"

#include "app/apptext.h"
#include "app/destination.h"
#include "app/readfailure.h"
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
#include "platform/runtime/failuretext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <optional>

namespace QoAppMobile::iOS {

using namespace TornelAppsDoctorWebApi;

namespace {
// Text keys handed to AppText; the texts behind the first two are formatted with one argument, the
// echoed identifier or the patient id.
constexpr auto IdentifierNotFoundKey = "PatientIdentNotFound";
constexpr auto IdNotFoundKey = "PatientIdNotFound";
constexpr auto NoCurrentPatientKey = "NoCurrentPatient";
constexpr auto NoRecordKey = "NoPatientRecord";
// Written to the info log each time the home screen is opened while someone is signed in.
constexpr auto HomeLogText = "Home screen opened";
/// The most of a typed or scanned identifier that a toast repeats: what was meant shows, and
/// a pasted page of text does not fill the screen.
constexpr qsizetype EchoedIdentifierLength = 40;
// A single character, so the cut text plus this stays within EchoedIdentifierLength.
constexpr auto Ellipsis = u'\u2026';

// Shortens to at most EchoedIdentifierLength characters, ellipsis included. Example: a
// 50-character identifier keeps its first 39 characters and gains the ellipsis, 40 in all; if the
// 39th is a high surrogate it keeps 38, 39 in all. Forty characters or fewer come back unchanged.
QString Echoed(const QString &identifier)
{
    if (identifier.size() <= EchoedIdentifierLength)
        return identifier;
    qsizetype length = EchoedIdentifierLength - 1;
    // Not between the two halves of a character outside the basic plane.
    if (identifier.at(length - 1).isHighSurrogate())
        --length;
    return identifier.left(length) + Ellipsis;
}

/// The destination's patient record is missing: reported with a toast of its own.
class MissingRecordException : public Runtime::NullReferenceException
{
public:
    // Derives from NullReferenceException, yet IsMissingRecord matches only this type, so other
    // null-reference failures never get the missing-record toast.
    MissingRecordException()
        : NullReferenceException(QStringLiteral("The patient record is missing."))
    {
    }
};

/// The read of the destination's data failed (the server unreachable, stalled, answering an
/// error or refusing the sign-in): reported as such, never as a missing record.
class ReadFailedException : public Runtime::Exception
{
public:
    // Carries the read's outcome so ReportFailure can hand it to ReportFailedRead.
    explicit ReadFailedException(ReadOutcome outcome)
        : Exception(QStringLiteral("The read of the destination's data failed."))
        , m_outcome(outcome)
    {
    }
    ReadOutcome Outcome() const { return m_outcome; }

private:
    ReadOutcome m_outcome;
};

// Rethrows the stored failure only to test its type; any other type answers false.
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

// The same rethrow test: the outcome a ReadFailedException carries, or nothing for any other
// failure.
std::optional<ReadOutcome> FailedReadOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ReadFailedException &readFailed) {
        return readFailed.Outcome();
    } catch (...) {
        return std::nullopt;
    }
}

/// Goes on only with the data a read gave: a failed read and a missing answer each raise
/// their own failure. `outcome` is the read's, taken right after it.
template <class Data>
void RequireAnswer(const Data &data, ReadOutcome outcome)
{
    // The outcome is checked before the data, so a null record from a failed read counts as a
    // failed read, not as a missing record.
    if (outcome != ReadOutcome::Answered)
        throw ReadFailedException(outcome);
    if (!data)
        throw MissingRecordException();
}

/// The doctor has left the page that asked: nothing is opened from it.
void RequirePageOnStack(const Core::IAppNavigationService::Navigation &navigation)
{
    // A null navigation passes; only a page known to be off the stack stops the opening.
    if (navigation && !navigation->IsPageOnStack())
        throw Runtime::InvalidOperationException(QStringLiteral("The page that asked has been left."));
}
} // namespace

// Delegates with both services resolved through the current locator at the moment the service is
// made.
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

// The log entry is written in every case, even when the page was left and nothing is shown.
void AppNavigationService::ReportFailure(std::exception_ptr failure, const FailureReport &report,
                                         const Navigation &navigation) const
{
    WebApiLog::LogError(FullTypeName(*this),
                        report.logFullDescription ? Runtime::FullDescriptionOf(failure) : Runtime::StackTraceOf(failure));
    // An operation whose page the doctor has left ends quietly.
    if (navigation && !navigation->IsPageOnStack())
        return;
    // Checked before missingRecordText, so a failed read is reported even under an empty report
    // such as the one OpenUserPatientListAsync gives.
    if (const std::optional<ReadOutcome> outcome = FailedReadOf(failure))
        ReportFailedRead(*outcome, navigation);
    else if (report.missingRecordText.isNull())
        return;
    else if (IsMissingRecord(failure)) {
        if (report.missingRecordAsInfo)
            UiNotifications::ShowInfoToast(report.missingRecordText);
        else
            UiNotifications::ShowErrorToast(report.missingRecordText);
    } else if (report.warnOnOtherFailure) {
        // With warnOnOtherFailure, any other failure, such as a view model without a registered
        // page, shows the same not-found text as a warning.
        UiNotifications::ShowWarningToast(report.missingRecordText);
    } else {
        // Without a toast the page's input is not held.
        return;
    }
    // Nothing opened, often at once: the second tap of a double tap, which has not seen the
    // toast, must not ask the same again.
    if (navigation)
        navigation->HoldInput();
}

// Answers false only when nobody is signed in; past that check it answers true, even when the
// opening failed and was reported. With recordMissing the throw happens inside the try, so it goes
// through ReportFailure with the caller's report and no page is made.
template <class ViewModel>
QCoro::Task<bool> AppNavigationService::OpenPageAsync(Navigation navigation, Properties properties,
                                                      FailureReport report, bool recordMissing)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    try {
        if (recordMissing)
            throw MissingRecordException();
        // The view factory may throw for a view model without a registered page; that failure is
        // reported like any other.
        Destination page = Destination::Create<ViewModel>();
        // Properties are set in list order; the first one the view model lacks throws, and the
        // page is never pushed.
        for (const auto &[name, value] : properties)
            page.Set(name, value);
        // Checked after the page is built and filled, right before the push.
        RequirePageOnStack(navigation);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(), report, navigation);
    }
    co_return true;
}

// Reads the record by identifier, then opens its patient file. The report logs the full
// description and, through warnOnOtherFailure, shows the not-found warning for any failure besides
// a missing record or a failed read.
QCoro::Task<bool> AppNavigationService::OpenPatientByIdentifierAsync(Navigation navigation, QString identifier,
                                                                     Runtime::Decimal contextId)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    try {
        const std::shared_ptr<PatientRecord> record = co_await m_dataService->GetPatientByIdentifierAsync(identifier);
        RequireAnswer(record, m_session->LastReadOutcome());
        Destination page = Destination::Create<PatientFileViewModel>();
        // PatientNumber comes from the record found, not from the typed or scanned identifier.
        page.Set("PatientNumber", record->PatientId)
            .Set("Record", QVariant::fromValue(record))
            .Set("ContextId", QVariant::fromValue(contextId));
        RequirePageOnStack(navigation);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(),
                      {.logFullDescription = true,
                       .missingRecordText = AppText(IdentifierNotFoundKey).arg(Echoed(identifier)),
                       .warnOnOtherFailure = true},
                      navigation);
    }
    co_return true;
}

// The same flow by number; the not-found toast names the id asked for, and any other failure shows
// nothing beyond the log and a failed-read report.
QCoro::Task<bool> AppNavigationService::OpenPatientByIdAsync(Navigation navigation, int patientId,
                                                             Runtime::Decimal contextId)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    try {
        const std::shared_ptr<PatientRecord> record = co_await m_dataService->GetPatientByIdAsync(patientId);
        RequireAnswer(record, m_session->LastReadOutcome());
        Destination page = Destination::Create<PatientFileViewModel>();
        // Here PatientNumber is the asked id itself.
        page.Set("PatientNumber", patientId)
            .Set("Record", QVariant::fromValue(record))
            .Set("ContextId", QVariant::fromValue(contextId));
        RequirePageOnStack(navigation);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(),
                      {.logFullDescription = true, .missingRecordText = AppText(IdNotFoundKey).arg(patientId)},
                      navigation);
    }
    co_return true;
}

// The sign-in check comes first so the home log entry is written only when the page can open;
// OpenPageAsync checks again.
QCoro::Task<bool> AppNavigationService::OpenHomeAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    WebApiLog::LogInfo(FullTypeName(*this), QString::fromLatin1(HomeLogText));
    const bool opened = co_await OpenPageAsync<HomeViewModel>(std::move(navigation));
    co_return opened;
}

// The list is handed over as given, empty or missing, for the page to show.
QCoro::Task<bool> AppNavigationService::OpenWorkItemListAsync(Navigation navigation,
                                                              Core::OptionalList<WorkItem> workItems)
{
    return OpenPageAsync<WorkItemListViewModel>(std::move(navigation), {{"WorkItems", QVariant::fromValue(workItems)}});
}

QCoro::Task<bool> AppNavigationService::OpenGroupListAsync(Navigation navigation)
{
    return OpenGroupListPageAsync(std::move(navigation));
}

// Opens the patient list in OwnListMode with the list read here; unlike the record reads, a null
// list is no failure.
QCoro::Task<bool> AppNavigationService::OpenUserPatientListAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    try {
        // The page comes first: its view model exists while the list is read.
        Destination page = Destination::Create<PatientListViewModel>();
        const Core::OptionalList<PatientRecord> patients = co_await m_dataService->GetUserPatientListAsync();
        // The server's own answer of no list still opens the page, which reads again.
        if (const ReadOutcome outcome = m_session->LastReadOutcome(); outcome != ReadOutcome::Answered)
            throw ReadFailedException(outcome);
        page.Set("Patients", QVariant::fromValue(patients)).Set("ListMode", PatientListViewModel::OwnListMode);
        RequirePageOnStack(navigation);
        co_await page.PushOnto(navigation);
    } catch (...) {
        // An empty report: only a failed read reaches the screen, and any other failure is just
        // logged.
        ReportFailure(std::current_exception(), {}, navigation);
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

// A missing current patient shows as an information toast; other failures, apart from a failed
// read, are only logged.
QCoro::Task<bool> AppNavigationService::OpenCurrentPatientAsync(Navigation navigation)
{
    if (!m_session->IsAuthenticated())
        co_return false;
    try {
        // A data service of its own for this call, not the one the service keeps.
        const auto dataService = Mvvm::ServiceLocator::Current().Resolve<IPatientDataService>();
        const std::shared_ptr<PatientRecord> record = co_await dataService->GetCurrentPatientAsync();
        RequireAnswer(record, m_session->LastReadOutcome());
        Destination page = Destination::Create<PatientFileViewModel>();
        // Record is set before PatientNumber here, the reverse of the other patient-file openings.
        page.Set("Record", QVariant::fromValue(record)).Set("PatientNumber", record->PatientId);
        RequirePageOnStack(navigation);
        co_await page.PushOnto(navigation);
    } catch (...) {
        ReportFailure(std::current_exception(),
                      {.missingRecordText = AppText(NoCurrentPatientKey), .missingRecordAsInfo = true}, navigation);
    }
    co_return true;
}

// The properties are built even without a record; recordMissing (!record) then stops the opening
// before any is set, with the no-record error toast.
QCoro::Task<bool> AppNavigationService::OpenDictationAsync(Navigation navigation,
                                                           std::shared_ptr<PatientRecord> record,
                                                           std::shared_ptr<WorkItem> workItem,
                                                           Runtime::Decimal contextId)
{
    Properties properties{{"Record", QVariant::fromValue(record)},
                          {"WorkItem", QVariant::fromValue(workItem)},
                          {"ContextId", QVariant::fromValue(contextId)}};
    // WorkItemText is added only when there is a work item, so a null one is never dereferenced.
    if (workItem)
        properties.append({"WorkItemText", workItem->Text2});
    return OpenPageAsync<DictationViewModel>(std::move(navigation), std::move(properties),
                                             {.missingRecordText = AppText(NoRecordKey)}, !record);
}

// A null record gives the no-record error toast instead of the page.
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
    // A null record takes its own path because record->PatientId below needs the record; the page
    // is never made.
    if (!record)
        return OpenPageAsync<PatientFileViewModel>(std::move(navigation), {},
                                                   {.missingRecordText = AppText(NoRecordKey)}, true);
    return OpenPageAsync<PatientFileViewModel>(std::move(navigation),
                                               {{"Record", QVariant::fromValue(record)},
                                                {"PatientNumber", record->PatientId},
                                                {"ContextId", QVariant::fromValue(contextId)}});
}

// OpenGroupListAsync forwards here, so both open the same page.
QCoro::Task<bool> AppNavigationService::OpenGroupListPageAsync(Navigation navigation)
{
    return OpenPageAsync<GroupListViewModel>(std::move(navigation));
}

// Opens the page with no Entries set, unlike OpenDateRangeListAsync.
QCoro::Task<bool> AppNavigationService::OpenDateRangeListPageAsync(Navigation navigation)
{
    return OpenPageAsync<DateRangeListViewModel>(std::move(navigation));
}

} // namespace QoAppMobile::iOS
