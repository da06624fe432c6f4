// SPDX-License-Identifier: MIT
#include "core/coretransferprogress.h"

namespace QoAppMobile::Core {

namespace {

QByteArray VerbOf(QNetworkAccessManager::Operation operation, const QNetworkRequest &request)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation:
        return "HEAD";
    case QNetworkAccessManager::GetOperation:
        return "GET";
    case QNetworkAccessManager::PutOperation:
        return "PUT";
    case QNetworkAccessManager::PostOperation:
        return "POST";
    case QNetworkAccessManager::DeleteOperation:
        return "DELETE";
    default:
        return request.attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    }
}

} // namespace

CoreTransferProgressHandler::CoreTransferProgressHandler(QObject *parent) : QNetworkAccessManager(parent)
{
}

CoreTransferProgressHandler::CoreTransferProgressHandler(QNetworkAccessManager *innerHandler, QObject *parent)
    : QNetworkAccessManager(parent), m_innerHandler(innerHandler)
{
}

void CoreTransferProgressHandler::OnSecondProgress(QObject *sender, const CoreTransferProgressEventArgs &args)
{
    Q_EMIT SecondProgress(sender, args);
}

void CoreTransferProgressHandler::OnFirstProgress(QObject *sender, const CoreTransferProgressEventArgs &args)
{
    Q_EMIT FirstProgress(sender, args);
}

QNetworkReply *CoreTransferProgressHandler::createRequest(Operation operation, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    if (!m_innerHandler)
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    return m_innerHandler->sendCustomRequest(request, VerbOf(operation, request), outgoingData);
}

} // namespace QoAppMobile::Core
