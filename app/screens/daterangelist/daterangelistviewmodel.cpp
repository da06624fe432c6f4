// SPDX-License-Identifier: MIT
#include "app/screens/daterangelist/daterangelistviewmodel.h"

#include "app/apptext.h"
#include "app/daterangetexts.h"
#include "app/uinotifications.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/servicelocator.h"
#include "webapi/daterangelistservice.h"

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::DateRangeEntry;
using TornelAppsDoctorWebApi::PatientRecord;

namespace QoAppMobile::iOS {

namespace {
// The patient file takes a PatientRecord; an entry holds its patient as the PatientSummary
// that PatientRecord only extends, so the record is made from it field by field.
std::shared_ptr<PatientRecord> RecordOf(const std::shared_ptr<WebApis::ShareModels::PatientSummary> &patient)
{
    // A null patient gives a null record, which is then still passed to the patient file.
    if (!patient)
        return nullptr;
    auto record = std::make_shared<PatientRecord>();
    // Assigns only the PatientSummary base part; the fields PatientRecord adds keep their default
    // values.
    static_cast<WebApis::ShareModels::PatientSummary &>(*record) = *patient;
    return record;
}
} // namespace

// Resolves all three services from the current locator, so the locator must be installed before
// this view model is created.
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
    // Hands the list, the application context's setter and the property name to StoreList.
    StoreList(m_entries, std::move(value), &ApplicationContext::SetDateRangeList, "Entries");
}

void DateRangeListViewModel::SetSelectedEntry(std::shared_ptr<DateRangeEntry> value)
{
    m_selectedEntry = std::move(value);
    // Notifies before opening. A null selection only clears it; a non-null one starts opening the
    // patient file without awaiting it.
    OnPropertyChanged("SelectedEntry");
    if (m_selectedEntry)
        OpenPatientFile(RecordOf(m_selectedEntry->Patient));
}

void DateRangeListViewModel::OnAppearing()
{
    // Load is not awaited, so the Entries notification fires at once with the list held so far.
    Load();
    OnPropertyChanged("Entries");
}

QCoro::Task<> DateRangeListViewModel::Load()
{
    // A second appearance while a load is still running starts nothing.
    if (IsLoading())
        co_return;
    // Both bounds come from the start of today, differing only in the suffix each one gets.
    const QDateTime today = QDate::currentDate().startOfDay();
    const QString rangeStart = DateRangeTexts::Bound(today, DateRangeTexts::RangeStartSuffix);
    const QString rangeEnd = DateRangeTexts::Bound(today, RangeEndSuffix);
    // Without a network, no read happens, and the empty-list toast shows only when no entries are
    // held from before.
    if (!UiNotifications::CheckNetwork()) {
        OnListAnswered();
        co_return;
    }
    // Named, not temporaries of the awaited call: g++ 12 destroys such temporaries twice.
    std::function<QCoro::Task<EntryList>()> read = [rangeStart, rangeEnd] {
        TornelAppsDoctorWebApi::DateRangeListService service;
        return service.GetDateRangeListAsync(rangeStart, rangeEnd);
    };
    // Captures this, which ties storing the list to this view model.
    std::function<void(EntryList)> store = [this](EntryList entries) { SetEntries(std::move(entries)); };
    co_await LoadList<DateRangeEntry>(std::move(read), std::move(store));
}

void DateRangeListViewModel::OnListAnswered()
{
    // Both a missing list and an empty one show the info toast.
    if (!m_entries || m_entries->isEmpty())
        UiNotifications::ShowInfoToast(AppText(DateRangeTexts::EmptyRangeTextKey));
}

QCoro::Task<> DateRangeListViewModel::OpenPatientFile(std::shared_ptr<PatientRecord> record)
{
    // The service, navigation and record are captured now as copies; the ScreenOperation passed to
    // the callback is not used.
    return OpenWhileLoading([service = m_navigationService, navigation = Navigation(),
                             record = std::move(record)](ScreenOperation) {
        return service->OpenPatientFileAsync(navigation, record, Runtime::Decimal(-1));
    });
}

} // namespace QoAppMobile::iOS
