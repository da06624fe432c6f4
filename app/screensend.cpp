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

void ScreenSend::Begin()
{
    m_running = true;
    m_backAsked = false;
}

bool ScreenSend::HoldBack()
{
    if (m_running)
        m_backAsked = true;
    else
        m_leftByBack = true;
    return m_running;
}

void ScreenSend::ReportDropped(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient) const
{
    if (!m_leftByBack && !m_running)
        UiNotifications::ShowWarningToast(ForPatient(patient, DroppedKey));
}

void ScreenSend::End(SendOutcome outcome)
{
    m_running = false;
    const bool leave = m_backAsked && outcome == SendOutcome::Taken;
    m_backAsked = false;
    if (!m_viewModel)
        return;
    const std::shared_ptr<Mvvm::INavigation> navigation = m_viewModel->Navigation();
    if (!navigation || !navigation->IsPageOnStack())
        return;
    const QString typeName = TornelAppsDoctorWebApi::FullTypeName(*m_viewModel);
    if (leave)
        LeavePage(navigation, m_viewModel, typeName);
    else if (outcome == SendOutcome::SignInRefused)
        ShowLoginOver(navigation, typeName);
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

void ScreenSend::Report(SendOutcome outcome, const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient)
{
    switch (outcome) {
    case SendOutcome::Taken:
        UiNotifications::ShowSuccessToast(ForPatient(patient, SentKey));
        break;
    case SendOutcome::Failed:
        UiNotifications::ShowErrorToast(ForPatient(patient, SendFailedKey));
        break;
    case SendOutcome::Unconfirmed:
        UiNotifications::ShowWarningToast(ForPatient(patient, UnconfirmedKey));
        break;
    case SendOutcome::SignInRefused:
        Session()->Logout();
        UiNotifications::ShowErrorToast(ForPatient(patient, SignInExpiredKey));
        break;
    }
}

void ScreenSend::ReportRaised(const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &patient)
{
    UiNotifications::ShowWarningToast(ForPatient(patient, SendFailedKey));
}

} // namespace QoAppMobile::iOS
