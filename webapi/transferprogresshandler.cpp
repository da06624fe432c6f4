// SPDX-License-Identifier: MIT
#include "webapi/transferprogresshandler.h"

namespace TornelAppsDoctorWebApi {

// With no inner manager, createRequest sends every request through QNetworkAccessManager's own
// code.
TransferProgressHandler::TransferProgressHandler(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

TransferProgressHandler::TransferProgressHandler(QNetworkAccessManager *innerHandler, QObject *parent)
    : QNetworkAccessManager(parent), m_innerHandler(innerHandler)
{
}

// Only emits the matching signal; nothing here measures a transfer.
void TransferProgressHandler::OnSecondProgress(QObject *sender, const TransferProgressEventArgs &args)
{
    Q_EMIT SecondProgress(sender, args);
}

// Only emits the matching signal; nothing here measures a transfer.
void TransferProgressHandler::OnFirstProgress(QObject *sender, const TransferProgressEventArgs &args)
{
    Q_EMIT FirstProgress(sender, args);
}

QNetworkReply *TransferProgressHandler::createRequest(Operation operation, const QNetworkRequest &request,
                                                      QIODevice *outgoingData)
{
    // m_innerHandler is a QPointer, so once the inner manager is deleted, requests also go out
    // through this manager itself.
    if (!m_innerHandler)
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    // Each operation is issued again through the inner manager's public call of the same kind, so
    // that manager makes the request and the reply.
    switch (operation) {
    case HeadOperation:
        return m_innerHandler->head(request);
    case GetOperation:
        return m_innerHandler->get(request);
    case PutOperation:
        return m_innerHandler->put(request, outgoingData);
    case PostOperation:
        return m_innerHandler->post(request, outgoingData);
    case DeleteOperation:
        return m_innerHandler->deleteResource(request);
    default:
        // Any other operation is sent as a custom request, with its verb taken from the request's
        // CustomVerbAttribute.
        return m_innerHandler->sendCustomRequest(request, request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray(),
                                                 outgoingData);
    }
}

} // namespace TornelAppsDoctorWebApi
