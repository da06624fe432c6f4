// SPDX-License-Identifier: MIT
#include "app/screens/patientsearch/patientsearchviewmodel.h"

#include "app/screenoperation.h"
#include "app/uinotifications.h"
#include "platform/ios/mainbundle.h"
#include "platform/mvvm/servicelocator.h"
#include "uitools-ios/audioplayer.h"
#include "uitools-ios/barcodescanner.h"
#include "uitools-ios/fileopener.h"

#include <QDir>
#include <QIODevice>

namespace QoAppMobile::iOS {

namespace {
/// The search has no context of its own to hand to the patient file.
const Runtime::Decimal NoContextId = -1;
} // namespace

PatientSearchViewModel::PatientSearchViewModel()
    : PatientSearchViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                             Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

PatientSearchViewModel::PatientSearchViewModel(
    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
    std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_dataService(std::move(dataService))
    , m_navigationService(std::move(navigationService))
{
    m_audioPlayer = std::make_unique<XLibraryToolsIOS::AudioPlayer>();
    m_scanCommand = new Mvvm::Command([this] { Scan(); }, {}, this);
    m_searchCommand = new Mvvm::RelayCommand([this] { Search(); }, [this] { return CanSearch(); }, this);
}

void PatientSearchViewModel::SetPatientIdentifier(const QString &value)
{
    m_patientIdentifier = value;
    if (!value.isNull())
        m_searchCommand->ChangeCanExecute();
    OnPropertyChanged("PatientIdentifier");
}

bool PatientSearchViewModel::CanSearch() const
{
    return !m_patientIdentifier.isNull();
}

QCoro::Task<> PatientSearchViewModel::Search()
{
    // One lookup at a time: a second Enter, click or scan would open a second patient file over
    // the first, possibly of another patient.
    if (IsBusy())
        co_return;
    SetIsBusy(true);
    const ScreenOperation operation(*this);
    try {
        // White space around it is not part of an identifier: a phone keyboard adds a space
        // after a word.
        co_await OpenPatientAsync(m_patientIdentifier.trimmed());
    } catch (...) {
        // Nobody awaits this procedure: a failure that escaped the navigation ends here.
        operation.LogFailure();
    }
    if (!operation.PageGone())
        SetIsBusy(false);
}

QCoro::Task<> PatientSearchViewModel::Scan()
{
    if (IsBusy())
        co_return;
    SetIsBusy(true);
    const ScreenOperation operation(*this);
    try {
        XLibraryToolsIOS::BarcodeScanner scanner;
        const XLibraryTools::ScanResult result = co_await scanner.ScanAsync();
        // The doctor left the screen while the camera was open: nothing is opened for it.
        if (operation.PageGone())
            co_return;
        PlayConfirmationSound();
        co_await OpenPatientAsync(result.Text());
    } catch (...) {
        operation.LogFailure();
    }
    if (!operation.PageGone())
        SetIsBusy(false);
}

void PatientSearchViewModel::PlayConfirmationSound()
{
    try {
        XLibraryToolsIOS::FileOpener opener;
        const std::unique_ptr<QIODevice> sound =
            opener.OpenRead(QDir(IOS::MainBundle::BundlePath()).filePath(QLatin1String(ScanConfirmationSound)));
        m_audioPlayer->PlayStream(*sound);
    } catch (...) {
        ScreenOperation(*this).LogFailure();
    }
}

QCoro::Task<> PatientSearchViewModel::OpenPatientAsync(QString identifier)
{
    if (!UiNotifications::CheckNetwork())
        co_return;
    // Copies: the view model may be gone when the navigation ends.
    const auto navigationService = m_navigationService;
    co_await navigationService->OpenPatientByIdentifierAsync(Navigation(), std::move(identifier), NoContextId);
}

} // namespace QoAppMobile::iOS
