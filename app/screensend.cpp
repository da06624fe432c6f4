// SPDX-License-Identifier: MIT
#include "app/screensend.h"

#include "app/apptext.h"
#include "app/destination.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/uinotifications.h"
#include "app/unawaitedmove.h"
#include "core/textconverters.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/servicelocator.h"
#include "webapi/fulltypename.h"
#include "webapi/iapisession.h"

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
constexpr auto BackDiscardsUnconfirmedKey = "BackDiscardsUnconfirmed";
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

// The login page over the screen, which the same user signing in again on the same server
// finds as they left it.
QCoro::Task<> PushLoginOver(std::shared_ptr<Mvvm::INavigation> navigation)
{
    Destination login = Destination::Create<LoginViewModel>();
    login.Set("ReturnsToPage", true);
    co_await login.PushOnto(std::move(navigation));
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
    m_kept = Kept::Nothing;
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
    if (m_kept != Kept::Nothing && !m_discardAsked) {
        m_discardAsked = true;
        UiNotifications::ShowWarningToast(
            ForPatient(m_patient, m_kept == Kept::MayHaveArrived ? BackDiscardsUnconfirmedKey : BackDiscardsKey));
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
    m_kept = Kept::Nothing;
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
    if (m_running || m_droppedTold || (m_leftByBack && m_kept == Kept::Nothing))
        return;
    UiNotifications::ShowWarningToast(
        ForPatient(patient, m_kept == Kept::MayHaveArrived ? UnconfirmedDroppedKey : DroppedKey));
}

void ScreenSend::End(SendOutcome outcome)
{
    m_running = false;
    const bool leave = m_backAsked && outcome == SendOutcome::Taken;
    m_backAsked = false;
    m_kept = outcome == SendOutcome::Taken         ? Kept::Nothing
             : outcome == SendOutcome::Unconfirmed ? Kept::MayHaveArrived
                                                   : Kept::Unsent;
    if (!m_viewModel)
        return;
    const QString typeName = TornelAppsDoctorWebApi::FullTypeName(*m_viewModel);
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    if (!PageShown()) {
        // The page went while the send ran: Report has said that the item is gone.
        m_droppedTold = true;
    } else if (navigation) {
        // The doctor's next tap or key may not have seen that the item is still here.
        if (m_kept != Kept::Nothing)
            navigation->HoldInput();
        if (leave)
            StartUnawaitedMove([navigation, page = m_viewModel.data()] { return navigation->RemoveAsync(page); },
                               typeName);
        else if (outcome == SendOutcome::SignInRefused)
            StartUnawaitedMove([navigation] { return PushLoginOver(navigation); }, typeName);
    }
    m_viewModel->ReleasePage();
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

} // namespace QoAppMobile::iOS
