// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// Sends log entries to the server. Each call starts the send and returns at once; a send
/// that fails is dropped.
class IRemoteLog
{
public:
    virtual ~IRemoteLog() = default;

    virtual void SendDebug(const QString &first, const QString &second) = 0;
    virtual void SendInfo(const QString &first, const QString &second) = 0;
    virtual void SendWarning(const QString &first, const QString &second) = 0;
    virtual void SendError(const QString &first, const QString &second) = 0;
};

} // namespace TornelAppsDoctorWebApi
