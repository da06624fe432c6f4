// SPDX-License-Identifier: MIT
#include "app/screens/patientsearch/patientsearchviewmodel.h"

#include "app/uinotifications.h"
#include "platform/ios/mainbundle.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "uitools-ios/audioplayer.h"
#include "uitools-ios/barcodescanner.h"
#include "uitools-ios/fileopener.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QDir>
#include <QIODevice>
#include <QPointer>

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
/// The search has no context of its own to hand to the patient file.
const Runtime::Decimal NoContextId = -1;

void LogFailure(const QString &typeName)
{
    WebApiLog::LogError(typeName, Runtime::StackTraceOf(std::current_exception()));
}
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
    SetIsBusy(true);
    const QPointer<PatientSearchViewModel> self(this);
    const QString typeName = FullTypeName(*this);
    try {
        co_await OpenPatientAsync(m_patientIdentifier);
    } catch (...) {
        // Nobody awaits this procedure: a failure that escaped the navigation ends here.
        LogFailure(typeName);
    }
    if (self)
        SetIsBusy(false);
}

QCoro::Task<> PatientSearchViewModel::Scan()
{
    SetIsBusy(true);
    const QPointer<PatientSearchViewModel> self(this);
    const QString typeName = FullTypeName(*this);
    try {
        XLibraryToolsIOS::BarcodeScanner scanner;
        const XLibraryTools::ScanResult result = co_await scanner.ScanAsync();
        // The doctor left the screen while the camera was open: nothing is opened for it.
        if (!self)
            co_return;
        PlayConfirmationSound();
        co_await OpenPatientAsync(result.Text());
    } catch (...) {
        LogFailure(typeName);
    }
    if (self)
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
        LogFailure(FullTypeName(*this));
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
