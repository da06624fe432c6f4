// SPDX-License-Identifier: MIT
#include "app/screens/daterangelist/daterangelistviewmodel.h"

#include "app/apptext.h"
#include "app/daterangetexts.h"
#include "app/uinotifications.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "webapi/daterangelistservice.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QPointer>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::DateRangeEntry;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::PatientRecord;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
// The patient file takes a PatientRecord; an entry holds its patient as the PatientSummary
// that PatientRecord only extends, so the record is made from it field by field.
std::shared_ptr<PatientRecord> RecordOf(const std::shared_ptr<WebApis::ShareModels::PatientSummary> &patient)
{
    if (!patient)
        return nullptr;
    auto record = std::make_shared<PatientRecord>();
    static_cast<WebApis::ShareModels::PatientSummary &>(*record) = *patient;
    return record;
}
} // namespace

DateRangeListViewModel::DateRangeListViewModel()
    : DateRangeListViewModel(
          Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
          Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IDateRangeListService>(),
          Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

DateRangeListViewModel::DateRangeListViewModel(
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
    std::shared_ptr<TornelAppsDoctorWebApi::IDateRangeListService> dateRangeService,
    std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_dataService(std::move(dataService))
    , m_dateRangeService(std::move(dateRangeService))
    , m_navigationService(std::move(navigationService))
{
}

void DateRangeListViewModel::SetEntries(EntryList value)
{
    m_entries = value;
    ApplicationContext::Instance().SetDateRangeList(std::move(value));
    OnPropertyChanged("Entries");
}

void DateRangeListViewModel::SetSelectedEntry(std::shared_ptr<DateRangeEntry> value)
{
    m_selectedEntry = std::move(value);
    OnPropertyChanged("SelectedEntry");
    if (m_selectedEntry)
        OpenPatientFile(RecordOf(m_selectedEntry->Patient));
}

void DateRangeListViewModel::SetIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    OnPropertyChanged("IsLoading");
}

void DateRangeListViewModel::OnAppearing()
{
    Load();
    OnPropertyChanged("Entries");
}

QCoro::Task<> DateRangeListViewModel::Load()
{
    if (m_isLoading)
        co_return;
    SetIsLoading(true);
    // The page may be gone when the read ends; nothing of this object is touched then.
    const QPointer<DateRangeListViewModel> self(this);
    const QString typeName = FullTypeName(*this);
    try {
        const QDateTime today = QDate::currentDate().startOfDay();
        const QString rangeStart = DateRangeTexts::Bound(today, DateRangeTexts::RangeStartSuffix);
        const QString rangeEnd = DateRangeTexts::Bound(today, RangeEndSuffix);
        if (UiNotifications::CheckNetwork()) {
            TornelAppsDoctorWebApi::DateRangeListService service;
            EntryList entries = co_await service.GetDateRangeListAsync(rangeStart, rangeEnd);
            if (!self)
                co_return;
            SetEntries(std::move(entries));
        }
    } catch (...) {
        // Nothing above is expected to fail; a failure must not leave the flag set.
        WebApiLog::LogError(typeName, Runtime::StackTraceOf(std::current_exception()));
    }
    if (!self)
        co_return;
    SetIsLoading(false);
    if (!m_entries || m_entries->isEmpty())
        UiNotifications::ShowInfoToast(AppText(DateRangeTexts::EmptyRangeTextKey));
}

void DateRangeListViewModel::OpenPatientFile(std::shared_ptr<PatientRecord> record)
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        return;
    context.SetIsNavigating(true);
    SetIsLoading(true);
    try {
        // Started, not awaited: the operation clears IsNavigating when it ends.
        m_navigationService->OpenPatientFileAsync(Navigation(), std::move(record), Runtime::Decimal(-1));
    } catch (...) {
        WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
        // No navigation was started that would clear the flag.
        context.SetIsNavigating(false);
    }
    SetIsLoading(false);
}

} // namespace QoAppMobile::iOS
