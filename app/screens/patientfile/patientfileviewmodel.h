// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/style.h"
#include "platform/mvvm/viewmodelbase.h"
#include "platform/runtime/decimal.h"
#include "webapi/ipatientdataservice.h"
#include "webapi/patientrecord.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

namespace QoAppMobile::iOS {

/// One patient's file with its two actions, a dictation and a photo for the patient, opened
/// under the ApplicationContext::IsNavigating guard. On each appearing it checks its record:
/// without one it reports the missing record and closes its page; with an empty `Reference` it
/// takes the application's empty-field style.
class PatientFileViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *PhotoCommand READ PhotoCommand WRITE SetPhotoCommand NOTIFY CommandsChanged)
    Q_PROPERTY(Mvvm::Command *DictationCommand READ DictationCommand WRITE SetDictationCommand NOTIFY CommandsChanged)
    Q_PROPERTY(Mvvm::Command *UnimplementedCommand1 READ UnimplementedCommand1 WRITE SetUnimplementedCommand1 NOTIFY
                   CommandsChanged)
    Q_PROPERTY(Mvvm::Command *UnimplementedCommand2 READ UnimplementedCommand2 WRITE SetUnimplementedCommand2 NOTIFY
                   CommandsChanged)
    Q_PROPERTY(int PatientNumber MEMBER PatientNumber)
    Q_PROPERTY(Runtime::Decimal ContextId MEMBER ContextId)
    Q_PROPERTY(Mvvm::Style *EmptyFieldStyle READ EmptyFieldStyle WRITE SetEmptyFieldStyle NOTIFY EmptyFieldStyleChanged)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> Record READ Record WRITE SetRecord NOTIFY
                   RecordChanged)

public:
    /// Key of the identifier-not-found message (a format with the patient number).
    static constexpr auto IdentifierNotFoundKey = "PatientIdentNotFound";
    /// Key of the empty-field style in the application object's resources.
    static constexpr auto EmptyFieldStyleKey = "emptyField";
    /// Key of the information toast for a record without a `Reference`.
    static constexpr auto MissingReferenceKey = "MissingReference";

    /// Resolves the data service and the navigation service from the service locator.
    PatientFileViewModel();
    PatientFileViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                         std::shared_ptr<Core::IAppNavigationService> navigationService);

    // The commands are plain read-write properties; their notify signal only refreshes bindings.
    Mvvm::Command *PhotoCommand() const { return m_photoCommand; }
    void SetPhotoCommand(Mvvm::Command *command);
    Mvvm::Command *DictationCommand() const { return m_dictationCommand; }
    void SetDictationCommand(Mvvm::Command *command);
    /// Never executable; executing it anyway fails with Runtime::NotImplementedException.
    Mvvm::Command *UnimplementedCommand1() const { return m_unimplementedCommand1; }
    void SetUnimplementedCommand1(Mvvm::Command *command);
    Mvvm::Command *UnimplementedCommand2() const { return m_unimplementedCommand2; }
    void SetUnimplementedCommand2(Mvvm::Command *command);

    /// The patient identifier the navigation opened; shown in the missing-record toast.
    int PatientNumber = 0;
    /// Handed on as the context identifier of the dictation and photo screens.
    Runtime::Decimal ContextId;

    Mvvm::Style *EmptyFieldStyle() const { return m_emptyFieldStyle; }
    void SetEmptyFieldStyle(Mvvm::Style *style);
    const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &Record() const { return m_record; }
    /// Stores the record, ends the wait for one, then notifies.
    void SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record);

    /// Starts Prepare once a record was set.
    void OnAppearing() override;

    /// Closes the page after the missing-record toast when there is no record; takes the
    /// empty-field style when the record's `Reference` is empty. Fire and forget, never faults.
    QCoro::Task<> Prepare();
    /// The error toast of the identifier-not-found format filled with `text`.
    static void ShowMissingRecordToast(const QString &text);

Q_SIGNALS:
    void CommandsChanged();
    void EmptyFieldStyleChanged();
    void RecordChanged();

private:
    QCoro::Task<> OpenDictationAsync();
    QCoro::Task<> OpenPhotoAsync();

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    Mvvm::Command *m_photoCommand = nullptr;
    Mvvm::Command *m_dictationCommand = nullptr;
    Mvvm::Command *m_unimplementedCommand1 = nullptr;
    Mvvm::Command *m_unimplementedCommand2 = nullptr;
    QPointer<Mvvm::Style> m_emptyFieldStyle;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> m_record;
    bool m_awaitingRecord = true;
};

} // namespace QoAppMobile::iOS
