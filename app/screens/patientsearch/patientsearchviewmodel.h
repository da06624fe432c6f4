// SPDX-License-Identifier: MIT
#pragma once

#include "core/iappnavigationservice.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "uitools/iaudioplayer.h"
#include "webapi/ipatientdataservice.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <memory>

namespace QoAppMobile::iOS {

/// The patient search: opens a patient's file from an identifier typed by the doctor or read
/// from a barcode, through IAppNavigationService::OpenPatientByIdentifierAsync. A scan is
/// confirmed by a short sound. One lookup at a time: the busy flag is set while either command
/// runs, and neither starts while it is set.
class PatientSearchViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(Mvvm::Command *ScanCommand READ ScanCommand CONSTANT)
    Q_PROPERTY(Mvvm::RelayCommand *SearchCommand READ SearchCommand CONSTANT)
    Q_PROPERTY(QString PatientIdentifier READ PatientIdentifier WRITE SetPatientIdentifier NOTIFY PatientIdentifierChanged)
    Q_PROPERTY(QVariant SelectedItem READ SelectedItem WRITE SetSelectedItem)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE SetSelectedIndex)

public:
    /// The confirmation sound: a WAVE file at the top of the app's package folder
    /// (IOS::MainBundle::BundlePath).
    static constexpr auto ScanConfirmationSound = "scan.wav";

    /// Resolves the main data service and the navigation service from the service locator.
    PatientSearchViewModel();
    PatientSearchViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                           std::shared_ptr<Core::IAppNavigationService> navigationService);

    Mvvm::Command *ScanCommand() const { return m_scanCommand; }
    Mvvm::RelayCommand *SearchCommand() const { return m_searchCommand; }

    /// The typed identifier; null until the doctor types one.
    const QString &PatientIdentifier() const { return m_patientIdentifier; }
    /// Stores the identifier; a non-null one makes SearchCommand ask again whether it can run.
    void SetPatientIdentifier(const QString &value);

    /// Free for the layout; the screen itself never reads them.
    QVariant SelectedItem() const { return m_selectedItem; }
    void SetSelectedItem(const QVariant &value) { m_selectedItem = value; }
    int SelectedIndex() const { return m_selectedIndex; }
    void SetSelectedIndex(int value) { m_selectedIndex = value; }

    void OnAppearing() override {}

    /// Opens the patient with the typed identifier when the network is reachable.
    QCoro::Task<> Search();
    /// Scans a barcode, confirms it with the sound and opens its patient when the network is
    /// reachable. Failures are logged; a cancelled scan ends quietly.
    QCoro::Task<> Scan();
    /// SearchCommand's test: an identifier was typed (an empty one counts).
    bool CanSearch() const;

Q_SIGNALS:
    void PatientIdentifierChanged();

private:
    /// Plays the confirmation sound; a failure is logged and goes no further.
    void PlayConfirmationSound();
    /// Awaits the opening of the patient with `identifier`, unless the network is unreachable.
    QCoro::Task<> OpenPatientAsync(QString identifier);

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<Core::IAppNavigationService> m_navigationService;
    std::unique_ptr<XLibraryTools::IAudioPlayer> m_audioPlayer;
    Mvvm::Command *m_scanCommand = nullptr;
    Mvvm::RelayCommand *m_searchCommand = nullptr;
    QString m_patientIdentifier;
    QVariant m_selectedItem;
    int m_selectedIndex = 0;
};

} // namespace QoAppMobile::iOS
