// SPDX-License-Identifier: MIT
#include "app/screens/patientlist/patientlistviewmodel.h"

#include "core/recordvariant.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QPointer>

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::PatientRecord;
using TornelAppsDoctorWebApi::WebApiLog;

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
    m_itemSelectedCommand = new Mvvm::Command([this](const QVariant &item) { OnItemSelected(item); }, {}, this);
}

void PatientListViewModel::SetPatients(PatientList value)
{
    m_patients = std::move(value);
    ApplicationContext::Instance().SetPatientList(m_patients);
    OnPropertyChanged("Patients");
}

Mvvm::Command *PatientListViewModel::LoadCommand()
{
    if (!m_loadCommand)
        m_loadCommand = new Mvvm::Command([this] { Load(); }, [this] { return CanLoad(); }, this);
    return m_loadCommand;
}

void PatientListViewModel::SetItemSelectedCommand(Mvvm::Command *command)
{
    m_itemSelectedCommand = command;
    Q_EMIT ItemSelectedCommandChanged();
}

void PatientListViewModel::SetGroupId(Runtime::Decimal value)
{
    m_groupId = value;
    OnPropertyChanged("GroupId");
}

void PatientListViewModel::SetIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    OnPropertyChanged("IsLoading");
}

void PatientListViewModel::OnAppearing()
{
    if (!m_patients)
        Load();
}

void PatientListViewModel::LogError()
{
    WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
}

QCoro::Task<> PatientListViewModel::Load()
{
    // The page may be gone when the read ends; nothing of this object is touched then.
    const QPointer<PatientListViewModel> self(this);
    try {
        SetIsLoading(true);
        LoadCommand()->ChangeCanExecute();
        const auto dataService = m_dataService;
        PatientList patients;
        if (ListMode == OwnListMode)
            patients = co_await dataService->GetUserPatientListAsync();
        else
            patients = co_await dataService->GetPatientListAsync(m_groupId, QString::fromLatin1(ListSelector));
        if (!self)
            co_return;
        SetPatients(std::move(patients));
        LoadCommand()->ChangeCanExecute();
    } catch (...) {
        if (!self)
            co_return;
        LogError();
    }
    SetIsLoading(false);
    // Asked again once the flag is clear, so a bound refresh control is usable after a load.
    LoadCommand()->ChangeCanExecute();
}

void PatientListViewModel::OnItemSelected(const QVariant &item)
{
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<PatientRecord>>())
        return;
    if (const auto patient = item.value<std::shared_ptr<PatientRecord>>())
        OpenPatient(patient->PatientId);
}

void PatientListViewModel::OpenPatient(int patientId)
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        return;
    try {
        context.SetIsNavigating(true);
        SetIsLoading(true);
        // Started, not awaited: the operation clears IsNavigating when it ends.
        m_navigationService->OpenPatientByIdAsync(Navigation(), patientId, m_groupId);
    } catch (...) {
        // No navigation started, so none will clear the guard.
        context.SetIsNavigating(false);
        LogError();
    }
    SetIsLoading(false);
}

} // namespace QoAppMobile::iOS
