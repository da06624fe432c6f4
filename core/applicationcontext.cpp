// SPDX-License-Identifier: MIT
#include "core/applicationcontext.h"

#include "core/recordvariant.h"
#include "platform/runtime/failuretext.h"
#include "platform/mvvm/servicelocator.h"
#include "webapi/apiconfig.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

namespace QoAppMobile::Core {

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace {
// Holds the single context; only ResetInstanceForTesting empties it again.
std::unique_ptr<ApplicationContext> s_instance;
}

ApplicationContext &ApplicationContext::Instance()
{
    // If construction throws, s_instance stays empty, so the next call tries again.
    if (!s_instance)
        s_instance.reset(new ApplicationContext());
    return *s_instance;
}

void ApplicationContext::ResetInstanceForTesting()
{
    s_instance.reset();
}

ApplicationContext::ApplicationContext()
{
    auto &services = Mvvm::ServiceLocator::Current();
    m_dataService = services.Resolve<TornelAppsDoctorWebApi::IPatientDataService>();
    m_userInfoService = services.Resolve<TornelAppsDoctorWebApi::IUserInfoService>();
    m_parameterService = services.Resolve<TornelAppsDoctorWebApi::IParameterService>();
    // The connection has no context object, so nothing breaks it automatically; the destructor
    // must disconnect it, or a later server change would call into a destroyed context.
    m_serverChangeConnection = QObject::connect(&TornelAppsDoctorWebApi::ApiConfig::Instance(),
                                                &TornelAppsDoctorWebApi::ApiConfig::ServerChanged,
                                                [this] { ForgetServerData(); });
}

ApplicationContext::~ApplicationContext()
{
    QObject::disconnect(m_serverChangeConnection);
}

void ApplicationContext::ForgetServerData()
{
    // Bumping the counter makes every load still awaiting a reply drop its result: a load that
    // started at 3 resumes to find 4 and stores nothing.
    ++m_serverChanges;
    m_referenceData.reset();
    // The colour becomes null, not the default, until the next accent-colour load sets it.
    m_accentColor = QString();
    m_currentUser.reset();
}

void ApplicationContext::SetAccentColor(const QString &value)
{
    m_accentColor = value.isEmpty() ? QString::fromLatin1(DefaultAccentColor)
                                    : QString::fromLatin1(AccentColorPrefix) + value;
}

const OptionalList<WebApis::ShareModels::ReferenceItem> &ApplicationContext::ReferenceData()
{
    if (!m_referenceData)
        LoadReferenceDataAsync();
    return m_referenceData;
}

QCoro::Task<> ApplicationContext::LoadReferenceDataAsync()
{
    // Taken before the first co_await and compared once the reply arrives.
    const quint64 serverChanges = m_serverChanges;
    try {
        auto referenceData = co_await m_dataService->GetReferenceDataAsync();
        // The result is dropped when the server changed while the request was in flight.
        if (serverChanges == m_serverChanges)
            m_referenceData = std::move(referenceData);
    } catch (...) {
        WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
    }
}

QCoro::Task<> ApplicationContext::LoadAccentColorAsync()
{
    const quint64 serverChanges = m_serverChanges;
    try {
        const QString accentColor = co_await m_parameterService->GetParameterAsync(AccentColorParameter);
        if (serverChanges == m_serverChanges)
            SetAccentColor(accentColor);
    } catch (...) {
        // The fallback to the default colour is also skipped after a server change, so a stale
        // failure cannot overwrite what the new server's load sets.
        if (serverChanges == m_serverChanges)
            SetAccentColor(QString());
        WebApiLog::LogWarning(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
    }
}

void ApplicationContext::LoadAll()
{
    LoadAccentColorAsync();
    LoadReferenceDataAsync();
}

QCoro::Task<> ApplicationContext::LoadCurrentUserAsync()
{
    const quint64 serverChanges = m_serverChanges;
    try {
        auto user = co_await m_userInfoService->GetUserInfoAsync();
        if (serverChanges == m_serverChanges)
            m_currentUser = std::move(user);
    } catch (...) {
        WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(std::current_exception()));
    }
}

} // namespace QoAppMobile::Core
