// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "core/recordvariant.h"
#include "platform/mvvm/viewmodelbase.h"
#include "webapi/idaterangelistservice.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// Today's date-range entries. The list handed over by the home screen shows until the read
/// of every appearing replaces it; the list is kept here and in ApplicationContext, where the
/// row colours find it. Choosing an entry opens its patient's file.
class DateRangeListViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> Entries READ Entries
                   WRITE SetEntries NOTIFY EntriesChanged)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> SelectedEntry READ SelectedEntry
                   WRITE SetSelectedEntry NOTIFY SelectedEntryChanged)
    Q_PROPERTY(bool IsLoading READ IsLoading WRITE SetIsLoading NOTIFY IsLoadingChanged)

public:
    using EntryList = Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry>;

    /// Appended to today's formatted date to give the end of the range.
    static constexpr auto RangeEndSuffix = "235959";

    /// Resolves the main data service, the date-range service and the navigation service from
    /// the service locator, in this order.
    DateRangeListViewModel();
    DateRangeListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                           std::shared_ptr<TornelAppsDoctorWebApi::IDateRangeListService> dateRangeService,
                           std::shared_ptr<Core::IAppNavigationService> navigationService);

    const EntryList &Entries() const { return m_entries; }
    /// Stores the list here and in ApplicationContext::DateRangeList, then notifies.
    void SetEntries(EntryList value);
    const std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> &SelectedEntry() const { return m_selectedEntry; }
    /// Stores and notifies, then opens the entry's patient file (nothing more for null).
    void SetSelectedEntry(std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> value);
    bool IsLoading() const { return m_isLoading; }
    /// Stores and notifies when the value changes.
    void SetIsLoading(bool value);

    /// Starts the read of today's entries and announces Entries at once.
    void OnAppearing() override;

    /// Reads today's entries into Entries; an information toast when there are none.
    QCoro::Task<> Load();
    /// Opens the patient file of `record` unless another navigation runs.
    void OpenPatientFile(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record);

Q_SIGNALS:
    void EntriesChanged();
    void SelectedEntryChanged();
    void IsLoadingChanged();

private:
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<TornelAppsDoctorWebApi::IDateRangeListService> m_dateRangeService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    EntryList m_entries;
    std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> m_selectedEntry;
    bool m_isLoading = false;
};

} // namespace QoAppMobile::iOS
