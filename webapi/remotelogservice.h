// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/iapisession.h"
#include "webapi/iremotelog.h"

#include <memory>

namespace TornelAppsDoctorWebApi {

/// Sends each entry as one POST with an empty body to BaseUrl + the level's route +
/// the two texts, each UTF-8 -> Base64 -> URL-encoded, joined by the separator. Entries are
/// sent only while signed in; every failure of a send is dropped.
class RemoteLogService : public IRemoteLog
{
public:
    static constexpr auto DebugLogRoute = "api/log/debug/";
    static constexpr auto InfoLogRoute = "api/log/info/";
    static constexpr auto WarningLogRoute = "api/log/warning/";
    static constexpr auto ErrorLogRoute = "api/log/error/";
    static constexpr auto LogTextSeparator = "/";

    /// Resolves the session from the service locator.
    RemoteLogService();

    const std::shared_ptr<IApiSession> &Session() const { return m_session; }
    void SetSession(std::shared_ptr<IApiSession> session) { m_session = std::move(session); }

    void SendDebug(const QString &first, const QString &second) override;
    void SendInfo(const QString &first, const QString &second) override;
    void SendWarning(const QString &first, const QString &second) override;
    void SendError(const QString &first, const QString &second) override;

private:
    std::shared_ptr<IApiSession> m_session;
};

} // namespace TornelAppsDoctorWebApi
