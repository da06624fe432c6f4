// SPDX-License-Identifier: MIT
#pragma once

#include "app/listscreenviewmodel.h"
#include "core/iappnavigationservice.h"
#include "core/recordvariant.h"
#include "platform/mvvm/command.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace QoAppMobile::iOS {

/// The signed-in user's work items. The list lives only while the screen is shown: read on
/// every appearing, dropped on every disappearing (here and in ApplicationContext, where the
/// row colours find it). Choosing an item reads its patient and opens the dictation for it.
class WorkItemListViewModel : public ListScreenViewModel
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::WorkItem> WorkItems READ WorkItems
                   WRITE SetWorkItems NOTIFY WorkItemsChanged)
    Q_PROPERTY(Mvvm::Command *ItemSelectedCommand READ ItemSelectedCommand WRITE SetItemSelectedCommand
                   NOTIFY ItemSelectedCommandChanged)

public:
    using WorkItemList = Core::OptionalList<TornelAppsDoctorWebApi::WorkItem>;

    /// Resolves the main data service and the navigation service from the service locator.
    WorkItemListViewModel();
    WorkItemListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                          std::shared_ptr<Core::IAppNavigationService> navigationService);

    const WorkItemList &WorkItems() const { return m_workItems; }
    /// Stores the list here and in ApplicationContext::WorkItemList, then notifies.
    void SetWorkItems(WorkItemList value);
    /// Takes the chosen row's item.
    Mvvm::Command *ItemSelectedCommand() const { return m_itemSelectedCommand; }
    void SetItemSelectedCommand(Mvvm::Command *value);

    /// Reads the list.
    void OnAppearing() override;
    /// Drops the list.
    void OnDisappearing() override;

    /// Reads the work items into WorkItems; does nothing while a read or an opening runs.
    QCoro::Task<> Load() override;
    /// Opens a chosen work item; anything but a work item is ignored.
    void OnItemSelected(const QVariant &item);
    /// Reads the work item's patient and opens the dictation for both, unless another
    /// navigation runs.
    QCoro::Task<> OpenWorkItem(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem);

Q_SIGNALS:
    void WorkItemsChanged();
    void ItemSelectedCommandChanged();

private:
    /// The opening of OpenWorkItem: reads the item's patient and opens the dictation for both.
    QCoro::Task<bool> OpenDictationForAsync(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem,
                                            ScreenOperation operation);
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    WorkItemList m_workItems;
    Mvvm::Command *m_itemSelectedCommand = nullptr;
};

} // namespace QoAppMobile::iOS
