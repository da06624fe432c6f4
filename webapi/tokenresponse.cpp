// SPDX-License-Identifier: MIT
#include "webapi/tokenresponse.h"

#include "platform/runtime/exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

namespace TornelAppsDoctorWebApi {

// The raw text is stored first. A parse error or a top-level array throws, so a reply that is not
// a JSON object never becomes a response.
TokenResponse::TokenResponse(const QString &raw)
    : m_raw(raw)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(raw.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Runtime::Exception(QStringLiteral("The token reply is not a JSON object."));
    m_json = document.object();
}

QVariant TokenResponse::GetEmpty(const QString &) const
{
    return {};
}

qint64 TokenResponse::GetLong(const QString &key) const
{
    bool ok = false;
    // Parses the text form through the default QLocale. A JSON number 3600 becomes the text "3600"
    // and then 3600, while 3600.5 fails to parse and gives 0.
    const qint64 value = QLocale().toLongLong(GetText(key), &ok);
    return ok ? value : 0;
}

QString TokenResponse::GetText(const QString &key) const
{
    // Absent keys and JSON null both give a null text. Objects and arrays come back as compact
    // JSON, and numbers and booleans as QVariant's text (true gives "true").
    const auto it = m_json.constFind(key);
    if (it == m_json.constEnd() || it->isNull())
        return QString();
    if (it->isString())
        return it->toString();
    if (it->isObject())
        return QString::fromUtf8(QJsonDocument(it->toObject()).toJson(QJsonDocument::Compact));
    if (it->isArray())
        return QString::fromUtf8(QJsonDocument(it->toArray()).toJson(QJsonDocument::Compact));
    return it->toVariant().toString();
}

} // namespace TornelAppsDoctorWebApi
