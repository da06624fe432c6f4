// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "core/recordvariant.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// The signed-in user's work items. The list lives only while the screen is shown: read on
/// every appearing, dropped on every disappearing (here and in ApplicationContext, where the
/// row colours find it). Choosing an item reads its patient and opens the dictation for it.
class WorkItemListViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> WorkItems READ WorkItems
                   WRITE SetWorkItems NOTIFY WorkItemsChanged)
    Q_PROPERTY(Mvvm::Command *LoadCommand READ LoadCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *ItemSelectedCommand READ ItemSelectedCommand WRITE SetItemSelectedCommand
                   NOTIFY ItemSelectedCommandChanged)
    Q_PROPERTY(bool IsLoading READ IsLoading WRITE SetIsLoading NOTIFY IsLoadingChanged)

public:
    using WorkItemList = Core::OptionalList<TornelAppsDoctorWebApi::WorkItem>;

    /// Resolves the main data service and the navigation service from the service locator.
    WorkItemListViewModel();
    WorkItemListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                          std::shared_ptr<Core::IAppNavigationService> navigationService);

    const WorkItemList &WorkItems() const { return m_workItems; }
    /// Stores the list here and in ApplicationContext::WorkItemList, then notifies.
    void SetWorkItems(WorkItemList value);
    /// Reads the list again; can execute while no read runs. Made on first use.
    Mvvm::Command *LoadCommand();
    /// Takes the chosen row's item.
    Mvvm::Command *ItemSelectedCommand() const { return m_itemSelectedCommand; }
    void SetItemSelectedCommand(Mvvm::Command *value);
    bool IsLoading() const { return m_isLoading; }
    /// Stores and notifies when the value changes.
    void SetIsLoading(bool value);

    /// Reads the list.
    void OnAppearing() override;
    /// Drops the list.
    void OnDisappearing() override;

    /// Reads the work items into WorkItems; does nothing while a read or an opening runs.
    QCoro::Task<> Load();
    bool CanLoad() const { return !m_isLoading; }
    /// Opens a chosen work item; anything but a work item is ignored.
    void OnItemSelected(const QVariant &item);
    /// Reads the work item's patient and opens the dictation for both, unless another
    /// navigation runs.
    QCoro::Task<> OpenWorkItem(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem);

Q_SIGNALS:
    void WorkItemsChanged();
    void ItemSelectedCommandChanged();
    void IsLoadingChanged();

private:
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    WorkItemList m_workItems;
    Mvvm::Command *m_loadCommand = nullptr;
    Mvvm::Command *m_itemSelectedCommand = nullptr;
    bool m_isLoading = false;
};

} // namespace QoAppMobile::iOS
