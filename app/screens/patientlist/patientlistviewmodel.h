// SPDX-License-Identifier: MIT
#pragma once

#include "app/listscreenviewmodel.h"
#include "core/applicationcontext.h"
#include "core/iappnavigationservice.h"
#include "platform/mvvm/command.h"
#include "platform/runtime/decimal.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <memory>

namespace QoAppMobile::iOS {

/// A list of patients: the signed-in user's own (`ListMode` 1) or a group's (`GroupId`).
/// Choosing a patient opens the patient file under the ApplicationContext::IsNavigating guard.
class PatientListViewModel : public ListScreenViewModel
{
    Q_OBJECT
    Q_PROPERTY(QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> Patients READ Patients WRITE
                   SetPatients NOTIFY PatientsChanged)
    Q_PROPERTY(Mvvm::Command *ItemSelectedCommand READ ItemSelectedCommand WRITE SetItemSelectedCommand NOTIFY
                   ItemSelectedCommandChanged)
    Q_PROPERTY(QVariant SelectedItem MEMBER SelectedItem)
    Q_PROPERTY(Runtime::Decimal GroupId READ GroupId WRITE SetGroupId NOTIFY GroupIdChanged)
    Q_PROPERTY(int ListMode MEMBER ListMode)

public:
    using PatientList = Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord>;

    /// The value of ListMode for the user's own list; any other value lists group GroupId.
    static constexpr int OwnListMode = 1;

    /// Resolves the data service and the navigation service from the service locator.
    PatientListViewModel();
    PatientListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                         std::shared_ptr<Core::IAppNavigationService> navigationService);

    const PatientList &Patients() const { return m_patients; }
    /// Stores the list, stores the same list in ApplicationContext::PatientList, then notifies.
    void SetPatients(PatientList value);
    Mvvm::Command *ItemSelectedCommand() const { return m_itemSelectedCommand; }
    /// A plain setter: the notify signal only refreshes bindings.
    void SetItemSelectedCommand(Mvvm::Command *command);
    Runtime::Decimal GroupId() const { return m_groupId; }
    void SetGroupId(Runtime::Decimal value);

    /// Plain member, nothing here reads it.
    QVariant SelectedItem;
    /// Set by the navigation service before the page is shown.
    int ListMode = -1;

    /// Reads the list when none was handed over.
    void OnAppearing() override;

    /// Reads the list of the current mode into Patients; fire and forget, never faults.
    QCoro::Task<> Load() override;
    /// Opens the patient file of the chosen patient record; anything else does nothing.
    void OnItemSelected(const QVariant &item);
    /// Opens the patient file of `patientId`, unless a navigation runs; the loading flag is
    /// set until the navigation has ended. Never faults.
    QCoro::Task<> OpenPatient(int patientId);

Q_SIGNALS:
    void PatientsChanged();
    void ItemSelectedCommandChanged();
    void GroupIdChanged();

private:
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    PatientList m_patients;
    Mvvm::Command *m_itemSelectedCommand = nullptr;
    Runtime::Decimal m_groupId;
};

} // namespace QoAppMobile::iOS
