// SPDX-License-Identifier: MIT
#include "app/screens/workitemlist/workitemlistviewmodel.h"

#include "core/applicationcontext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::WorkItem;

namespace QoAppMobile::iOS {

// The default constructor takes both services from the current service locator and passes them to
// the other constructor, so the locator must have both registered before this view model is built.
WorkItemListViewModel::WorkItemListViewModel()
    : WorkItemListViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                            Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

WorkItemListViewModel::WorkItemListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                                             std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_dataService(std::move(dataService))
    , m_navigationService(std::move(navigationService))
{
    // Each run of the command passes its argument to OnItemSelected, which drops anything that is
    // not a work item.
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

void WorkItemListViewModel::SetWorkItems(WorkItemList value)
{
    // A std::nullopt value, as OnDisappearing passes, takes the same path and clears the list both
    // here and in ApplicationContext.
    StoreList(m_workItems, std::move(value), &ApplicationContext::SetWorkItemList, "WorkItems");
}

void WorkItemListViewModel::SetItemSelectedCommand(Mvvm::Command *value)
{
    // The previous command is not deleted here; only the pointer is replaced before the change is
    // raised.
    m_itemSelectedCommand = value;
    OnPropertyChanged("ItemSelectedCommand");
}

void WorkItemListViewModel::OnAppearing()
{
    // The task from Load is not awaited, so OnAppearing returns at the read's first suspension.
    Load();
}

void WorkItemListViewModel::OnDisappearing()
{
    // Clearing rather than keeping the list means the next appearing shows only what its own read
    // returns.
    SetWorkItems(std::nullopt);
}

QCoro::Task<> WorkItemListViewModel::Load()
{
    // The read lambda holds its own copy of the data service pointer; the store lambda captures
    // this and hands the list the read answers to SetWorkItems.
    return LoadList<WorkItem>([dataService = m_dataService] { return dataService->GetWorkItemsAsync(); },
                              [this](WorkItemList workItems) { SetWorkItems(std::move(workItems)); });
}

void WorkItemListViewModel::OnItemSelected(const QVariant &item)
{
    // The exact metatype check turns away a variant holding any other type before value<> could
    // convert it or give a default.
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<WorkItem>>())
        return;
    // A variant holding a null pointer opens nothing.
    if (auto workItem = item.value<std::shared_ptr<WorkItem>>())
        OpenWorkItem(std::move(workItem));
}

QCoro::Task<> WorkItemListViewModel::OpenWorkItem(std::shared_ptr<WorkItem> workItem)
{
    // The work item is moved into the lambda, so it stays alive for as long as OpenWhileLoading
    // keeps the opening.
    return OpenWhileLoading([this, workItem = std::move(workItem)](ScreenOperation operation) {
        return OpenDictationForAsync(workItem, std::move(operation));
    });
}

QCoro::Task<bool> WorkItemListViewModel::OpenDictationForAsync(std::shared_ptr<WorkItem> workItem,
                                                             ScreenOperation operation)
{
    // Local copies of both services and the navigation keep them alive across the suspension
    // below.
    const auto dataService = m_dataService;
    const auto navigationService = m_navigationService;
    const auto navigation = Navigation();
    const auto record = co_await dataService->GetPatientByIdAsync(workItem->PatientId);
    // A record the server answered it does not have goes on: the navigation reports it with
    // its toast. A read that failed opens nothing.
    if (operation.PageGone())
        co_return false;
    // After a reported failed read, input is held and false is returned, so no dictation opens.
    if (operation.ReportFailedRead(LastReadOutcome())) {
        operation.HoldInput();
        co_return false;
    }
    // The result of the navigation becomes the answer of this task.
    co_return co_await navigationService->OpenDictationAsync(navigation, record, workItem, Runtime::Decimal(-1));
}

} // namespace QoAppMobile::iOS
