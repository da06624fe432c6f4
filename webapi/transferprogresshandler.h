// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/transferprogresseventargs.h"

#include <QNetworkAccessManager>
#include <QPointer>

namespace TornelAppsDoctorWebApi {

/// A pass-through stage a client can be built over (IApiSession::GetHttpClient takes it):
/// it forwards every request, unchanged, to an inner manager, or sends it itself when it has
/// none. It offers two progress notifications; nothing in it raises them.
class TransferProgressHandler : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit TransferProgressHandler(QObject *parent = nullptr);
    /// Forwards to `innerHandler`, which must outlive the requests sent through this stage.
    explicit TransferProgressHandler(QNetworkAccessManager *innerHandler, QObject *parent = nullptr);

Q_SIGNALS:
    void FirstProgress(QObject *sender, const TornelAppsDoctorWebApi::TransferProgressEventArgs &args);
    void SecondProgress(QObject *sender, const TornelAppsDoctorWebApi::TransferProgressEventArgs &args);

protected:
    /// Raise the notifications; subclasses that measure a transfer call them.
    virtual void OnSecondProgress(QObject *sender, const TransferProgressEventArgs &args);
    virtual void OnFirstProgress(QObject *sender, const TransferProgressEventArgs &args);

    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    QPointer<QNetworkAccessManager> m_innerHandler;
};

} // namespace TornelAppsDoctorWebApi
