// SPDX-License-Identifier: MIT
#include "app/screens/workitemlist/workitemlistviewmodel.h"

#include "core/applicationcontext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QPointer>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;
using TornelAppsDoctorWebApi::WorkItem;

namespace QoAppMobile::iOS {

namespace {
void LogError(const QString &typeName)
{
    WebApiLog::LogError(typeName, Runtime::StackTraceOf(std::current_exception()));
}
} // namespace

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
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

void WorkItemListViewModel::SetWorkItems(WorkItemList value)
{
    m_workItems = value;
    ApplicationContext::Instance().SetWorkItemList(std::move(value));
    OnPropertyChanged("WorkItems");
}

Mvvm::Command *WorkItemListViewModel::LoadCommand()
{
    if (!m_loadCommand)
        m_loadCommand = new Mvvm::Command([this] { Load(); }, [this] { return CanLoad(); }, this);
    return m_loadCommand;
}

void WorkItemListViewModel::SetItemSelectedCommand(Mvvm::Command *value)
{
    m_itemSelectedCommand = value;
    OnPropertyChanged("ItemSelectedCommand");
}

void WorkItemListViewModel::SetIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    OnPropertyChanged("IsLoading");
}

void WorkItemListViewModel::OnAppearing()
{
    Load();
}

void WorkItemListViewModel::OnDisappearing()
{
    SetWorkItems(std::nullopt);
}

QCoro::Task<> WorkItemListViewModel::Load()
{
    if (m_isLoading)
        co_return;
    // The page may be gone when the read ends; nothing of this object is touched then.
    const QPointer<WorkItemListViewModel> self(this);
    const QString typeName = FullTypeName(*this);
    try {
        SetIsLoading(true);
        LoadCommand()->ChangeCanExecute();
        const auto dataService = m_dataService;
        WorkItemList workItems = co_await dataService->GetWorkItemsAsync();
        if (!self)
            co_return;
        SetWorkItems(std::move(workItems));
        LoadCommand()->ChangeCanExecute();
    } catch (...) {
        LogError(typeName);
    }
    if (!self)
        co_return;
    SetIsLoading(false);
    // Announced once more now that a read may start again, so a refresh control bound to the
    // command does not stay disabled after the first read.
    LoadCommand()->ChangeCanExecute();
}

void WorkItemListViewModel::OnItemSelected(const QVariant &item)
{
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<WorkItem>>())
        return;
    if (auto workItem = item.value<std::shared_ptr<WorkItem>>())
        OpenWorkItem(std::move(workItem));
}

QCoro::Task<> WorkItemListViewModel::OpenWorkItem(std::shared_ptr<WorkItem> workItem)
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        co_return;
    context.SetIsNavigating(true);
    SetIsLoading(true);
    const QPointer<WorkItemListViewModel> self(this);
    const QString typeName = FullTypeName(*this);
    const auto navigationService = m_navigationService;
    const auto navigation = Navigation();
    bool navigationStarted = false;
    try {
        const auto dataService = m_dataService;
        const auto record = co_await dataService->GetPatientByIdAsync(workItem->PatientId);
        // A missing record goes on as well: the navigation reports it with its toast.
        if (self) {
            navigationStarted = true;
            co_await navigationService->OpenDictationAsync(navigation, record, workItem, Runtime::Decimal(-1));
        }
    } catch (...) {
        LogError(typeName);
    }
    // Without a navigation of its own to clear it, the flag would block every later one.
    if (!navigationStarted)
        context.SetIsNavigating(false);
    if (self)
        SetIsLoading(false);
}

} // namespace QoAppMobile::iOS
