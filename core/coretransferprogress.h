// SPDX-License-Identifier: MIT
#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QVariant>

#include <optional>

namespace QoAppMobile::Core {

/// Progress of a transfer: the percentage and caller's state of a progress report, plus the
/// bytes moved so far and the total when it is known.
class CoreTransferProgressEventArgs
{
public:
    CoreTransferProgressEventArgs(int progressPercentage, QVariant userState, qint64 bytesTransferred,
                                  std::optional<qint64> totalBytes)
        : m_progressPercentage(progressPercentage), m_userState(std::move(userState)),
          m_bytesTransferred(bytesTransferred), m_totalBytes(totalBytes)
    {
    }

    int ProgressPercentage() const { return m_progressPercentage; }
    void SetProgressPercentage(int value) { m_progressPercentage = value; }
    const QVariant &UserState() const { return m_userState; }
    void SetUserState(QVariant value) { m_userState = std::move(value); }
    qint64 BytesTransferred() const { return m_bytesTransferred; }
    void SetBytesTransferred(qint64 value) { m_bytesTransferred = value; }
    std::optional<qint64> TotalBytes() const { return m_totalBytes; }
    void SetTotalBytes(std::optional<qint64> value) { m_totalBytes = value; }

private:
    int m_progressPercentage = 0;
    QVariant m_userState;
    qint64 m_bytesTransferred = 0;
    std::optional<qint64> m_totalBytes;
};

/// A network manager that hands every request to an inner manager unchanged (or handles it
/// itself when it has none) and offers two progress notifications for its users to raise.
/// Pass it to HttpClient as the manager.
class CoreTransferProgressHandler : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit CoreTransferProgressHandler(QObject *parent = nullptr);
    /// Forwards to `innerHandler`, which must outlive the replies it creates.
    explicit CoreTransferProgressHandler(QNetworkAccessManager *innerHandler, QObject *parent = nullptr);

    QNetworkAccessManager *InnerHandler() const { return m_innerHandler; }

Q_SIGNALS:
    void FirstProgress(QObject *sender, const QoAppMobile::Core::CoreTransferProgressEventArgs &args);
    void SecondProgress(QObject *sender, const QoAppMobile::Core::CoreTransferProgressEventArgs &args);

protected:
    /// Raise SecondProgress / FirstProgress; a subclass may add to what a report does.
    virtual void OnSecondProgress(QObject *sender, const CoreTransferProgressEventArgs &args);
    virtual void OnFirstProgress(QObject *sender, const CoreTransferProgressEventArgs &args);

    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    QPointer<QNetworkAccessManager> m_innerHandler;
};

} // namespace QoAppMobile::Core
