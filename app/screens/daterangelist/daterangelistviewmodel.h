// SPDX-License-Identifier: MIT
#pragma once

#include "app/listscreenviewmodel.h"
#include "core/iappnavigationservice.h"
#include "core/recordvariant.h"
#include "webapi/idaterangelistservice.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// Today's date-range entries. The list handed over by the home screen shows until the read
/// of every appearing replaces it; the list is kept here and in ApplicationContext, where the
/// row colours find it. Choosing an entry opens its patient's file.
class DateRangeListViewModel : public ListScreenViewModel
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> Entries READ Entries
                   WRITE SetEntries NOTIFY EntriesChanged)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> SelectedEntry READ SelectedEntry
                   WRITE SetSelectedEntry NOTIFY SelectedEntryChanged)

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

    /// Starts the read of today's entries and announces Entries at once.
    void OnAppearing() override;

    /// Reads today's entries into Entries; an information toast when the server answers none.
    /// With the network down only the network toast, and the information toast when no
    /// entries are held. Never faults.
    QCoro::Task<> Load() override;
    /// Opens the patient file of `record` unless another navigation runs; the loading flag is
    /// set until the navigation has ended. Never faults.
    QCoro::Task<> OpenPatientFile(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record);

Q_SIGNALS:
    void EntriesChanged();
    void SelectedEntryChanged();

private:
    void OnListAnswered() override;

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<TornelAppsDoctorWebApi::IDateRangeListService> m_dateRangeService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    EntryList m_entries;
    std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry> m_selectedEntry;
};

} // namespace QoAppMobile::iOS
