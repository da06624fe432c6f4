// SPDX-License-Identifier: MIT
#include "app/screens/patientlist/patientlistviewmodel.h"

#include "app/sharedtexts.h"
#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::PatientRecord;

namespace QoAppMobile::iOS {

PatientListViewModel::PatientListViewModel()
    : PatientListViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                           Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

PatientListViewModel::PatientListViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                                           std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_dataService(std::move(dataService))
    , m_navigationService(std::move(navigationService))
{
    // The command passes its parameter, the tapped item, to OnItemSelected; it has no can-execute.
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

void PatientListViewModel::SetPatients(PatientList value)
{
    StoreList(m_patients, std::move(value), &ApplicationContext::SetPatientList, "Patients");
}

void PatientListViewModel::SetItemSelectedCommand(Mvvm::Command *command)
{
    m_itemSelectedCommand = command;
    Q_EMIT ItemSelectedCommandChanged();
}

// Changing the group does not reload; Load reads the group only when it runs.
void PatientListViewModel::SetGroupId(Runtime::Decimal value)
{
    m_groupId = value;
    OnPropertyChanged("GroupId");
}

void PatientListViewModel::OnAppearing()
{
    // An unset list loads; once a list is stored, whether loaded or handed over, later appearings
    // keep it.
    if (!m_patients)
        Load();
}

QCoro::Task<> PatientListViewModel::Load()
{
    return LoadList<PatientRecord>(
        [dataService = m_dataService, ownList = ListMode == OwnListMode, groupId = m_groupId] {
            return ownList ? dataService->GetUserPatientListAsync()
                           : dataService->GetPatientListAsync(groupId, QString::fromLatin1(SharedTexts::ListSelector));
        },
        [this](PatientList patients) { SetPatients(std::move(patients)); });
}

void PatientListViewModel::OnItemSelected(const QVariant &item)
{
    // Only an exact std::shared_ptr<PatientRecord> passes. A null pointer of that type passes this
    // check but fails the next one and opens nothing.
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<PatientRecord>>())
        return;
    if (const auto patient = item.value<std::shared_ptr<PatientRecord>>())
        OpenPatient(patient->PatientId);
}

QCoro::Task<> PatientListViewModel::OpenPatient(int patientId)
{
    // The navigation, the patient and the group are captured at the tap, so a later change of
    // GroupId does not alter this navigation.
    return OpenWhileLoading([service = m_navigationService, navigation = Navigation(), patientId,
                             groupId = m_groupId](ScreenOperation) {
        return service->OpenPatientByIdAsync(navigation, patientId, groupId);
    });
}

} // namespace QoAppMobile::iOS
