// SPDX-License-Identifier: MIT
#include "app/screens/patientfile/patientfileviewmodel.h"

#include "app/apptext.h"
#include "app/screenoperation.h"
#include "app/uinotifications.h"
#include "core/navigationguard.h"
#include "core/recordvariant.h"
#include "platform/ios/formsapplication.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"

namespace QoAppMobile::iOS {

namespace {
// Builds a command whose can-execute always answers false; if it is executed anyway, it throws
// Runtime::NotImplementedException. Parenting it to `parent` ties its lifetime to the view model.
Mvvm::Command *Unimplemented(QObject *parent)
{
    return new Mvvm::Command(
        [] { throw Runtime::NotImplementedException(QStringLiteral("The command is not implemented.")); },
        [] { return false; }, parent);
}

/// The application's resource `key` when it is a style.
Mvvm::Style *ResourceStyle(const char *key)
{
    // Without a current application, or when the resource under `key` is not an Mvvm::Style, the
    // result is null and SetEmptyFieldStyle stores null.
    const IOS::FormsApplication *application = IOS::FormsApplication::Current();
    if (!application)
        return nullptr;
    return qobject_cast<Mvvm::Style *>(application->Resource(QString::fromLatin1(key)).value<QObject *>());
}
} // namespace

PatientFileViewModel::PatientFileViewModel()
    : PatientFileViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                           Mvvm::ServiceLocator::Current().Resolve<Core::IAppNavigationService>())
{
}

PatientFileViewModel::PatientFileViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                                           std::shared_ptr<Core::IAppNavigationService> navigationService)
    : m_dataService(std::move(dataService))
    , m_navigationService(std::move(navigationService))
{
    // The returned task is dropped, so the dictation runs fire and forget; with no can-execute the
    // command always reports executable and leaves refusing a second tap to the navigation guard.
    m_photoCommand = new Mvvm::RelayCommand([this] { OpenPhotoAsync(); }, {}, this);
    m_dictationCommand = new Mvvm::RelayCommand([this] { OpenDictationAsync(); }, {}, this);
    m_unimplementedCommand1 = Unimplemented(this);
    m_unimplementedCommand2 = Unimplemented(this);
}

// All four command setters emit the one CommandsChanged signal, so the bindings of every command
// read again.
void PatientFileViewModel::SetPhotoCommand(Mvvm::Command *command)
{
    m_photoCommand = command;
    Q_EMIT CommandsChanged();
}

void PatientFileViewModel::SetDictationCommand(Mvvm::Command *command)
{
    m_dictationCommand = command;
    Q_EMIT CommandsChanged();
}

void PatientFileViewModel::SetUnimplementedCommand1(Mvvm::Command *command)
{
    m_unimplementedCommand1 = command;
    Q_EMIT CommandsChanged();
}

void PatientFileViewModel::SetUnimplementedCommand2(Mvvm::Command *command)
{
    m_unimplementedCommand2 = command;
    Q_EMIT CommandsChanged();
}

void PatientFileViewModel::SetEmptyFieldStyle(Mvvm::Style *style)
{
    m_emptyFieldStyle = style;
    OnPropertyChanged("EmptyFieldStyle");
}

// The wait ends before the notification, so an appearing that follows runs Prepare. Passing null
// also ends the wait: the next appearing shows the missing-record toast and closes the page.
void PatientFileViewModel::SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> record)
{
    m_record = std::move(record);
    m_awaitingRecord = false;
    OnPropertyChanged("Record");
}

// Before SetRecord, appearing does nothing. After it, every appearing runs Prepare again, and the
// returned task is not awaited.
void PatientFileViewModel::OnAppearing()
{
    if (!m_awaitingRecord)
        Prepare();
}

void PatientFileViewModel::ShowMissingRecordToast(const QString &text)
{
    // The format's argument is filled with `text`; for example, PatientNumber 42 fills it with
    // "42".
    UiNotifications::ShowErrorToast(AppText(IdentifierNotFoundKey).arg(text));
}

QCoro::Task<> PatientFileViewModel::Prepare()
{
    // Made before the wait below, which the view model may not outlive.
    const ScreenOperation operation(*this);
    // Any exception, including a missing navigation, is logged through the operation and goes no
    // further, so the fire-and-forget task never faults.
    try {
        if (!m_record) {
            // Written as the navigation service writes it: a plain integer, in no language.
            ShowMissingRecordToast(QString::number(PatientNumber));
            const std::shared_ptr<Mvvm::INavigation> navigation = Navigation();
            if (!navigation)
                throw Runtime::NullReferenceException(QStringLiteral("The patient file has no navigation."));
            // The page goes and takes this view model with it: nothing of it is touched after.
            co_await navigation->RemoveAsync(this, true);
            co_return;
        }
        // A non-empty `Reference` leaves whatever style was stored before.
        if (m_record->Reference.isEmpty())
            SetEmptyFieldStyle(ResourceStyle(EmptyFieldStyleKey));
    } catch (...) {
        operation.LogFailure();
    }
}

QCoro::Task<> PatientFileViewModel::OpenDictationAsync()
{
    // Without a record, it returns before the guard is taken, so no navigation slot is touched.
    if (!m_record)
        co_return;
    // Held is false when another navigation already holds the guard; the tap is then ignored.
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    // The toast only shows once the guard is held, so it never appears while another navigation
    // runs.
    if (m_record->Reference.isEmpty()) {
        UiNotifications::ShowInfoToast(AppText(MissingReferenceKey));
        ScreenOperation(*this).HoldInput();
        co_return;
    }
    // The busy flag stays set: the navigation guard keeps a second action out until the
    // navigation has ended.
    SetIsBusy(true);
    // The shared pointer is copied so the service stays alive through the wait, even if the view
    // model is gone when it ends. The same holds for the copy in OpenPhotoAsync.
    const auto navigationService = m_navigationService;
    co_await navigationService->OpenDictationAsync(Navigation(), m_record, nullptr, ContextId);
}

QCoro::Task<> PatientFileViewModel::OpenPhotoAsync()
{
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    SetIsBusy(true);
    const auto navigationService = m_navigationService;
    co_await navigationService->OpenPhotoCaptureAsync(Navigation(), m_record, ContextId);
}

} // namespace QoAppMobile::iOS
