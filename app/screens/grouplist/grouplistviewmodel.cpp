// SPDX-License-Identifier: MIT
#include "app/screens/grouplist/grouplistviewmodel.h"

#include "app/apptext.h"
#include "app/sharedtexts.h"
#include "app/uinotifications.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::GroupRecord;

namespace QoAppMobile::iOS {

namespace {
// The home screen shows the same text when the server's user mode opens no list.
constexpr auto NoPatientsKey = "NoPatientsToShow";
// Text key of the error toast shown when the group read has answered and there is still no list.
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
    // The command is parented to this view model, so Qt deletes it together with the view model;
    // the task OnItemSelected starts is not kept.
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

void GroupListViewModel::SetGroups(GroupList value)
{
    // The name "Groups" matches the Q_PROPERTY, so the notification reaches bindings on Groups.
    StoreList(m_groups, std::move(value), &ApplicationContext::SetGroupList, "Groups");
}

void GroupListViewModel::OnAppearing()
{
    // The read starts only while no list has been stored, so coming back to this screen keeps the
    // list it already has.
    if (!m_groups)
        Load();
}

QCoro::Task<> GroupListViewModel::Load()
{
    // The read lambda holds its own copy of the group service pointer; only the storing lambda
    // goes through this object.
    return LoadList<GroupRecord>([groupService = m_groupService] { return groupService->GetGroupsAsync(); },
                                 [this](GroupList groups) { SetGroups(std::move(groups)); });
}

void GroupListViewModel::OnListAnswered()
{
    // An answer that left no list is told as an error; a stored list, even an empty one, shows
    // nothing here.
    if (!m_groups)
        UiNotifications::ShowErrorToast(AppText(GroupListFailureKey));
}

void GroupListViewModel::OnItemSelected(const QVariant &item)
{
    // Only a variant that holds exactly a shared_ptr<GroupRecord> goes on; any other item is
    // ignored before value<> would be asked for it.
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<GroupRecord>>())
        return;
    // A null record opens nothing either.
    if (const auto group = item.value<std::shared_ptr<GroupRecord>>())
        OpenGroup(group->Id);
}

QCoro::Task<> GroupListViewModel::OpenGroup(Runtime::Decimal groupId)
{
    // The group id is captured by value, so the open uses the id that was tapped.
    return OpenWhileLoading(
        [this, groupId](ScreenOperation operation) { return OpenGroupPatientsAsync(groupId, std::move(operation)); });
}

QCoro::Task<bool> GroupListViewModel::OpenGroupPatientsAsync(Runtime::Decimal groupId, ScreenOperation operation)
{
    // The services and the navigation are copied before the await, so the rest of the coroutine
    // works on what was current at the tap.
    const auto dataService = m_dataService;
    const auto navigationService = m_navigationService;
    const auto navigation = Navigation();
    auto patients = co_await dataService->GetPatientListAsync(groupId, QString::fromLatin1(SharedTexts::ListSelector));
    // The outcome is taken right after the await, so it is this read's outcome.
    const auto outcome = LastReadOutcome();
    // Once the page is gone nothing of this object is touched.
    if (operation.PageGone())
        co_return false;
    m_groupPatients = std::move(patients);
    // Only a present, non-empty list navigates, and the navigation's result becomes the result; no
    // list and an empty list both fall through.
    if (m_groupPatients && !m_groupPatients->isEmpty())
        co_return co_await navigationService->OpenGroupPatientListAsync(navigation, groupId, m_groupPatients);
    // When a failed read was reported, that report replaces the no-patients toast.
    if (!operation.ReportFailedRead(outcome))
        UiNotifications::ShowInfoToast(AppText(NoPatientsKey));
    // Every path that does not navigate holds the page's input.
    operation.HoldInput();
    co_return false;
}

} // namespace QoAppMobile::iOS
