// SPDX-License-Identifier: MIT
#include "webapi/webapilog.h"

#include "platform/mvvm/servicelocator.h"

namespace TornelAppsDoctorWebApi {

namespace {

// The shared path of every sending level: Send is a member function of IRemoteLog, called on a log
// resolved afresh for each entry.
template <class Send>
void Log(Send send, const QString &first, const QString &second)
{
    // Enabled is checked before the locator is asked, so switching logging off also skips the
    // lookup.
    if (!WebApiLog::Enabled)
        return;
    if (const auto log = WebApiLog::GetRemoteLog())
        ((*log).*send)(first, second);
}

} // namespace

void WebApiLog::LogDebug(const QString &first, const QString &second)
{
    Log(&IRemoteLog::SendDebug, first, second);
}

void WebApiLog::LogError(const QString &first, const QString &second)
{
    Log(&IRemoteLog::SendError, first, second);
}

void WebApiLog::LogInfo(const QString &first, const QString &second)
{
    Log(&IRemoteLog::SendInfo, first, second);
}

void WebApiLog::LogTrace(const QString &, const QString &)
{
}

void WebApiLog::LogWarning(const QString &first, const QString &second)
{
    Log(&IRemoteLog::SendWarning, first, second);
}

std::shared_ptr<IRemoteLog> WebApiLog::GetRemoteLog()
{
    // Any exception from the locator becomes a null log, so a failed lookup never throws into the
    // code that writes the entry.
    try {
        return Mvvm::ServiceLocator::Current().Resolve<IRemoteLog>();
    } catch (...) {
        return nullptr;
    }
}

} // namespace TornelAppsDoctorWebApi
