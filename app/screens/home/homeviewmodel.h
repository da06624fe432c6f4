// SPDX-License-Identifier: MIT
#pragma once

#include "app/screenoperation.h"
#include "core/iappnavigationservice.h"
#include "core/recordvariant.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/runningworks.h"
#include "platform/mvvm/viewmodelbase.h"
#include "webapi/ipatientdataservice.h"

#include <QColor>
#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// The home menu: greets the signed-in user, shows how many work items wait, takes the
/// server's accent colour and opens the patients, search, current patient, work-item and
/// today's date-range screens. The commands share the navigation guard (Core::NavigationGuard).
/// IsBusy stays set while any of its reads or navigations runs.
class HomeViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *OpenPatientsCommand READ OpenPatientsCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *OpenSearchCommand READ OpenSearchCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *OpenDateRangeCommand READ OpenDateRangeCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *OpenWorkItemsCommand READ OpenWorkItemsCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *OpenCurrentPatientCommand READ OpenCurrentPatientCommand CONSTANT)
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry> PreloadedDateRangeList READ PreloadedDateRangeList WRITE SetPreloadedDateRangeList
                   NOTIFY PreloadedDateRangeListChanged)
    Q_PROPERTY(QString Greeting READ Greeting WRITE SetGreeting NOTIFY GreetingChanged)
    Q_PROPERTY(QString WorkItemCountText READ WorkItemCountText NOTIFY WorkItemCountTextChanged)
    Q_PROPERTY(QColor HomeAccentColor READ HomeAccentColor WRITE SetHomeAccentColor NOTIFY HomeAccentColorChanged)

public:
    using DateRangeList = Core::OptionalList<TornelAppsDoctorWebApi::DateRangeEntry>;

    /// Resolves the navigation service and the main data service from the service locator.
    HomeViewModel();
    HomeViewModel(std::shared_ptr<Core::IAppNavigationService> navigationService,
                  std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService);

    Mvvm::Command *OpenPatientsCommand() const { return m_openPatientsCommand; }
    Mvvm::Command *OpenSearchCommand() const { return m_openSearchCommand; }
    Mvvm::Command *OpenDateRangeCommand() const { return m_openDateRangeCommand; }
    Mvvm::Command *OpenWorkItemsCommand() const { return m_openWorkItemsCommand; }
    Mvvm::Command *OpenCurrentPatientCommand() const { return m_openCurrentPatientCommand; }

    /// The list PreloadDateRangeListAsync loaded last.
    const DateRangeList &PreloadedDateRangeList() const { return m_preloadedDateRangeList; }
    void SetPreloadedDateRangeList(DateRangeList value);
    const QString &Greeting() const { return m_greeting; }
    void SetGreeting(const QString &value);
    /// The work-item count and word; a not-loaded mark instead of the count until loaded.
    QString WorkItemCountText() const;
    QColor HomeAccentColor() const { return m_homeAccentColor; }
    void SetHomeAccentColor(const QColor &value);

    /// Starts the greeting and work-item loads and takes the accent colour.
    void OnAppearing() override;

    /// Fills Greeting from the current user's record.
    QCoro::Task<> LoadGreetingAsync();
    /// Fills the work items and their count; fire and forget.
    QCoro::Task<> LoadWorkItems();
    /// Loads today's date-range list into PreloadedDateRangeList; true when it has entries.
    /// Throws when no list was ever loaded.
    QCoro::Task<bool> PreloadDateRangeListAsync();
    /// Can-execute test of OpenWorkItemsCommand: false only while the first count still loads.
    /// It only answers: controls ask it whenever they like.
    bool CanOpenWorkItems() const;

Q_SIGNALS:
    void PreloadedDateRangeListChanged();
    void GreetingChanged();
    void WorkItemCountTextChanged();
    void HomeAccentColorChanged();

private:
    /// Whether a failed work-item read is told each time or once per appearing.
    enum class FailureReport { OncePerAppearing, Always };

    QCoro::Task<> ReadWorkItemsAsync(FailureReport report);
    /// OpenWorkItemsCommand: opens the list of the work items known; when there are none, an
    /// info toast says so; after a failed read it reads them again and opens the list when the
    /// server answers with some.
    void OpenWorkItems();
    bool HasWorkItems() const;
    /// The info toast when the count is known to be 0; either way the tap opens nothing, and
    /// the page's input is held.
    void TellWhenNoWorkItems();
    /// Reads the work items under the navigation guard and opens their list.
    QCoro::Task<> ReadAndOpenWorkItemsAsync();
    QCoro::Task<> OpenPatientsAsync();
    QCoro::Task<> OpenDateRangeAsync();
    /// Runs `call` under the navigation guard, with the busy flag set.
    QCoro::Task<> NavigateAsync(Core::NavigationCall call);
    /// The appearing's loads fail together when the server is down: the doctor is told once.
    bool ReportFailedReadOnce(const ScreenOperation &operation, TornelAppsDoctorWebApi::ReadOutcome outcome);

    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    Mvvm::Command *m_openPatientsCommand = nullptr;
    Mvvm::Command *m_openSearchCommand = nullptr;
    Mvvm::Command *m_openDateRangeCommand = nullptr;
    Mvvm::Command *m_openWorkItemsCommand = nullptr;
    Mvvm::Command *m_openCurrentPatientCommand = nullptr;
    DateRangeList m_preloadedDateRangeList;
    QString m_greeting;
    QColor m_homeAccentColor;
    Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> m_loadedWorkItems;
    int m_workItemCount = -1;
    /// The count is unknown because its read failed, not because it still loads.
    bool m_workItemReadFailed = false;
    bool m_readFailureReported = false;
    /// The running reads and navigations behind IsBusy.
    Mvvm::RunningWorks m_busyWorks{[this](bool running) { SetIsBusy(running); }};
};

} // namespace QoAppMobile::iOS
