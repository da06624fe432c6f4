// SPDX-License-Identifier: MIT
#include "app/screensend.h"

#include "app/apptext.h"
#include "app/destination.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/uinotifications.h"
#include "core/textconverters.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/failuretext.h"
#include "webapi/fulltypename.h"
#include "webapi/iapisession.h"
#include "webapi/webapilog.h"

namespace QoAppMobile::iOS {

using TornelAppsDoctorWebApi::IApiSession;
using TornelAppsDoctorWebApi::SendOutcome;

namespace {
constexpr auto SentKey = "FileSent";
constexpr auto SendFailedKey = "SendFail";
constexpr auto UnconfirmedKey = "SendUnconfirmed";
constexpr auto SignInExpiredKey = "SignInExpired";
constexpr auto DroppedKey = "SendDropped";
constexpr auto UnconfirmedDroppedKey = "UnconfirmedDropped";
constexpr auto BackDiscardsKey = "BackDiscards";
/// A toast's text: the patient's name, then what happened.
constexpr auto PatientTextFormat = "%1: %2";

std::shared_ptr<IApiSession> Session()
{
    return Mvvm::ServiceLocator::Current().Resolve<IApiSession>();
}

QString ForPatient(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient, const char *key)
{
    const QString name = Core::PersonNameConverter().Convert(QVariant::fromValue(patient)).toString();
    if (name.isEmpty())
        return AppText(key);
    return QString::fromLatin1(PatientTextFormat).arg(name, AppText(key));
}

// Nobody awaits these moves; each one's failure ends here.
QCoro::Task<> LeavePage(std::shared_ptr<Mvvm::INavigation> navigation, QPointer<Mvvm::ViewModelBase> viewModel,
                        QString typeName)
{
    try {
        if (viewModel)
            co_await navigation->RemoveAsync(viewModel.data());
    } catch (...) {
        TornelAppsDoctorWebApi::WebApiLog::LogError(typeName, Runtime::StackTraceOf(std::current_exception()));
    }
}

QCoro::Task<> ShowLoginOver(std::shared_ptr<Mvvm::INavigation> navigation, QString typeName)
{
    try {
        Destination login = Destination::Create<LoginViewModel>();
        login.Set("ReturnsToPage", true);
        co_await login.PushOnto(navigation);
    } catch (...) {
        TornelAppsDoctorWebApi::WebApiLog::LogError(typeName, Runtime::StackTraceOf(std::current_exception()));
    }
}
} // namespace

ScreenSend::ScreenSend(Mvvm::ViewModelBase &viewModel)
    : m_viewModel(&viewModel)
{
}

ScreenSend::Sending ScreenSend::Begin(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient)
{
    m_running = true;
    m_backAsked = false;
    m_unsent = false;
    m_discardAsked = false;
    m_patient = patient;
    if (m_viewModel)
        m_viewModel->HoldPage();
    // The upload takes its client, and so its token, before its first wait.
    return {std::move(patient), Session()->SignInId()};
}

bool ScreenSend::HoldBack()
{
    if (m_running) {
        m_backAsked = true;
        return true;
    }
    if (m_unsent && !m_discardAsked) {
        m_discardAsked = true;
        UiNotifications::ShowWarningToast(ForPatient(m_patient, BackDiscardsKey));
        // The second tap of a double tap is no answer to the question.
        if (const auto navigation = m_viewModel ? m_viewModel->Navigation() : nullptr)
            navigation->HoldInput();
        return true;
    }
    m_leftByBack = true;
    return false;
}

void ScreenSend::NewItem()
{
    m_unsent = false;
    m_discardAsked = false;
}

bool ScreenSend::PageShown() const
{
    if (!m_viewModel)
        return false;
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    return !navigation || navigation->IsPageOnStack();
}

void ScreenSend::ReportDropped(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient) const
{
    if (m_running || m_droppedTold || (m_leftByBack && !m_unsent))
        return;
    UiNotifications::ShowWarningToast(ForPatient(patient, DroppedKey));
}

void ScreenSend::End(SendOutcome outcome)
{
    m_running = false;
    const bool leave = m_backAsked && outcome == SendOutcome::Taken;
    m_backAsked = false;
    m_unsent = outcome != SendOutcome::Taken;
    if (!m_viewModel)
        return;
    const QString typeName = TornelAppsDoctorWebApi::FullTypeName(*m_viewModel);
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    if (!PageShown()) {
        // The page went while the send ran: Report has said that the item is gone.
        m_droppedTold = true;
    } else if (navigation) {
        // The doctor's next tap or key may not have seen that the item is still here, unsent.
        if (m_unsent)
            navigation->HoldInput();
        if (leave)
            LeavePage(navigation, m_viewModel, typeName);
        else if (outcome == SendOutcome::SignInRefused)
            ShowLoginOver(navigation, typeName);
    }
    m_viewModel->ReleasePage();
}

SendOutcome ScreenSend::OutcomeOf(bool stored)
{
    if (stored)
        return SendOutcome::Taken;
    const SendOutcome outcome = Session()->LastSendOutcome();
    // The server took it but gave no stored record: the item stays, and sending it again may
    // store a second copy.
    return outcome == SendOutcome::Taken ? SendOutcome::Unconfirmed : outcome;
}

SendOutcome ScreenSend::Report(SendOutcome outcome, const Sending &sending, bool kept)
{
    // The server refused the sign-in the upload went out with. While that one is held it is
    // forgotten; one made since holds, and what was refused is a failure to send again with it.
    if (outcome == SendOutcome::SignInRefused) {
        const auto session = Session();
        const quint64 signIn = session->SignInId();
        if (signIn == sending.signIn)
            session->Logout();
        else if (signIn != 0)
            outcome = SendOutcome::Failed;
    }
    const auto &patient = sending.patient;
    switch (outcome) {
    case SendOutcome::Taken:
        UiNotifications::ShowSuccessToast(ForPatient(patient, SentKey));
        break;
    case SendOutcome::Failed:
        UiNotifications::ShowErrorToast(ForPatient(patient, kept ? SendFailedKey : DroppedKey));
        break;
    case SendOutcome::Unconfirmed:
        UiNotifications::ShowWarningToast(ForPatient(patient, kept ? UnconfirmedKey : UnconfirmedDroppedKey));
        break;
    case SendOutcome::SignInRefused:
        UiNotifications::ShowErrorToast(ForPatient(patient, kept ? SignInExpiredKey : DroppedKey));
        break;
    }
    return outcome;
}

void ScreenSend::ReportRaised(const Sending &sending, bool kept)
{
    UiNotifications::ShowWarningToast(ForPatient(sending.patient, kept ? SendFailedKey : DroppedKey));
}

} // namespace QoAppMobile::iOS
