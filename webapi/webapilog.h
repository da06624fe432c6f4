// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/iremotelog.h"

#include <QString>

#include <memory>

namespace TornelAppsDoctorWebApi {

/// The system's log: every entry goes to the server through the IRemoteLog found in the
/// service locator, and is dropped when there is none. By convention the first text is the
/// writer's full type name (see FullTypeName), the second the message or stack trace.
class WebApiLog
{
public:
    static inline bool Enabled = true;

    static void LogDebug(const QString &first, const QString &second);
    static void LogError(const QString &first, const QString &second);
    static void LogInfo(const QString &first, const QString &second);
    /// Sends nothing.
    static void LogTrace(const QString &first, const QString &second);
    static void LogWarning(const QString &first, const QString &second);

    /// The registered remote log, or null when no locator or registration exists yet.
    static std::shared_ptr<IRemoteLog> GetRemoteLog();
};

} // namespace TornelAppsDoctorWebApi
