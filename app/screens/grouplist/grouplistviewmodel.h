// SPDX-License-Identifier: MIT
#pragma once

#include "app/listscreenviewmodel.h"
#include "core/applicationcontext.h"
#include "core/iappnavigationservice.h"
#include "platform/mvvm/command.h"
#include "platform/runtime/decimal.h"
#include "webapi/igrouplistservice.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <memory>

namespace QoAppMobile::iOS {

/// The groups the server offers. Choosing a group reads its patients and, when it has some,
/// opens a patient list of that group under the ApplicationContext::IsNavigating guard.
class GroupListViewModel : public ListScreenViewModel
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::GroupRecord> Groups READ Groups WRITE SetGroups
                   NOTIFY GroupsChanged)
    Q_PROPERTY(Mvvm::Command *ItemSelectedCommand READ ItemSelectedCommand CONSTANT)

public:
    using GroupList = Core::OptionalList<TornelAppsDoctorWebApi::GroupRecord>;

    /// Resolves the group service, the navigation service and the data service, in this
    /// order, from the service locator.
    GroupListViewModel();
    GroupListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IGroupListService> groupService,
                       std::shared_ptr<Core::IAppNavigationService> navigationService,
                       std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService);

    const GroupList &Groups() const { return m_groups; }
    /// Stores the list, stores the same list in ApplicationContext::GroupList, then notifies.
    void SetGroups(GroupList value);
    Mvvm::Command *ItemSelectedCommand() const { return m_itemSelectedCommand; }

    /// Reads the groups while there are none.
    void OnAppearing() override;

    /// Reads the groups into Groups; an error toast when the server answers no list. Fire and
    /// forget, never faults.
    QCoro::Task<> Load() override;
    /// Opens the chosen group record; anything else does nothing.
    void OnItemSelected(const QVariant &item);
    /// Reads the group's patients and opens their list, or shows an information toast when
    /// the server answers none; returns at once while a navigation runs. Fire and forget,
    /// never faults.
    QCoro::Task<> OpenGroup(Runtime::Decimal groupId);

Q_SIGNALS:
    void GroupsChanged();

private:
    /// The opening of OpenGroup: reads the group's patients and opens their list.
    QCoro::Task<bool> OpenGroupPatientsAsync(Runtime::Decimal groupId, ScreenOperation operation);
    void OnListAnswered() override;

    std::shared_ptr<TornelAppsDoctorWebApi::IGroupListService> m_groupService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    GroupList m_groups;
    /// The patients of the group chosen last.
    Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> m_groupPatients;
    Mvvm::Command *m_itemSelectedCommand = nullptr;
};

} // namespace QoAppMobile::iOS
