// SPDX-License-Identifier: MIT
#pragma once

#include <QVariant>
#include <QtGlobal>

#include <optional>

namespace TornelAppsDoctorWebApi {

/// Arguments of a progress notification: a percentage and the caller's own state object.
class ProgressChangedEventArgs
{
public:
    ProgressChangedEventArgs(int progressPercentage, QVariant userState)
        : m_progressPercentage(progressPercentage), m_userState(std::move(userState))
    {
    }
    virtual ~ProgressChangedEventArgs() = default;

    int ProgressPercentage() const { return m_progressPercentage; }
    const QVariant &UserState() const { return m_userState; }

private:
    int m_progressPercentage = 0;
    QVariant m_userState;
};

/// Progress of a transfer: bytes moved so far and, when known, the total.
class TransferProgressEventArgs : public ProgressChangedEventArgs
{
public:
    TransferProgressEventArgs(int progressPercentage, QVariant userState, qint64 bytesTransferred,
                              std::optional<qint64> totalBytes)
        : ProgressChangedEventArgs(progressPercentage, std::move(userState))
        , BytesTransferred(bytesTransferred)
        , TotalBytes(totalBytes)
    {
    }

    qint64 BytesTransferred = 0;
    std::optional<qint64> TotalBytes;
};

} // namespace TornelAppsDoctorWebApi
