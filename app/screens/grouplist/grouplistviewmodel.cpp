// SPDX-License-Identifier: MIT
#include "app/screens/grouplist/grouplistviewmodel.h"

#include "app/apptext.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/uinotifications.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QPointer>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::GroupRecord;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto NoPatientsKey = "NoPatientsInGroup";
constexpr auto GroupListFailureKey = "GroupListFailed";
} // namespace

GroupListViewModel::GroupListViewModel()
    : GroupListViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IGroupListService>(),
                         Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>(),
                         Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>())
{
}

GroupListViewModel::GroupListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IGroupListService> groupService,
                                       std::shared_ptr<Core::IAppNavigationService> navigationService,
                                       std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService)
    : m_groupService(std::move(groupService))
    , m_navigationService(std::move(navigationService))
    , m_dataService(std::move(dataService))
{
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

Mvvm::Command *GroupListViewModel::LoadCommand()
{
    if (!m_loadCommand)
        m_loadCommand = new Mvvm::Command([this] { Load(); }, [this] { return CanLoad(); }, this);
    return m_loadCommand;
}

void GroupListViewModel::SetGroups(GroupList value)
{
    m_groups = std::move(value);
    ApplicationContext::Instance().SetGroupList(m_groups);
    OnPropertyChanged("Groups");
}

void GroupListViewModel::OnAppearing()
{
    if (!m_groups)
        Load();
}

void GroupListViewModel::LogError()
{
    WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
}

QCoro::Task<> GroupListViewModel::Load()
{
    if (IsBusy())
        co_return;
    // The page may be gone when the read ends; nothing of this object is touched then.
    const QPointer<GroupListViewModel> self(this);
    try {
        SetIsBusy(true);
        LoadCommand()->ChangeCanExecute();
        const auto groupService = m_groupService;
        GroupList groups = co_await groupService->GetGroupsAsync();
        if (!self)
            co_return;
        SetGroups(std::move(groups));
        if (!m_groups)
            UiNotifications::ShowErrorToast(AppText(GroupListFailureKey));
        else
            LoadCommand()->ChangeCanExecute();
    } catch (...) {
        if (!self)
            co_return;
        LogError();
    }
    SetIsBusy(false);
    // Asked again once the flag is clear, so a bound refresh control is usable after a load.
    LoadCommand()->ChangeCanExecute();
}

void GroupListViewModel::OnItemSelected(const QVariant &item)
{
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<GroupRecord>>())
        return;
    if (const auto group = item.value<std::shared_ptr<GroupRecord>>())
        OpenGroup(group->Id);
}

QCoro::Task<> GroupListViewModel::OpenGroup(Runtime::Decimal groupId)
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        co_return;
    const QPointer<GroupListViewModel> self(this);
    bool navigationStarted = false;
    try {
        context.SetIsNavigating(true);
        SetIsBusy(true);
        const auto dataService = m_dataService;
        const auto navigationService = m_navigationService;
        const auto navigation = Navigation();
        auto patients =
            co_await dataService->GetPatientListAsync(groupId, QString::fromLatin1(PatientListViewModel::ListSelector));
        if (self) {
            m_groupPatients = std::move(patients);
            if (m_groupPatients && !m_groupPatients->isEmpty()) {
                navigationStarted = true;
                co_await navigationService->OpenGroupPatientListAsync(navigation, groupId, m_groupPatients);
            } else {
                UiNotifications::ShowInfoToast(AppText(NoPatientsKey));
            }
        }
    } catch (...) {
        if (self)
            LogError();
    }
    // The guard is the navigation's to clear once one started; otherwise this command's.
    if (!navigationStarted)
        context.SetIsNavigating(false);
    if (self)
        SetIsBusy(false);
}

} // namespace QoAppMobile::iOS
