// SPDX-License-Identifier: MIT
#include "webapi/serveraddress.h"

#include <QUrl>

namespace TornelAppsDoctorWebApi {

namespace {
// The address with nothing left that spells one server in two ways; empty for no such address.
QUrl Comparable(const QString &address)
{
    const QString normalized = ServerAddress::Normalized(address);
    if (normalized.isNull())
        return {};
    // QUrl keeps scheme and host in lower case. Resolving "." against the address (whose path
    // ends in '/') drops its dot segments as RFC 3986 does; NormalizePathSegments would leave
    // "/app/x/../" as "/app//".
    QUrl url = QUrl(normalized, QUrl::StrictMode).resolved(QUrl(QStringLiteral(".")));
    const int impliedPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port() == impliedPort)
        url.setPort(-1);
    return url;
}
} // namespace

QString ServerAddress::Normalized(const QString &typed)
{
    const QString text = typed.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return {};
    // Scheme and host are case-insensitive (RFC 3986): in lower case one server has one
    // spelling. The rest stays as typed; the authority here is host and port only.
    const qsizetype pathStart = text.indexOf(QLatin1Char('/'), text.indexOf(QLatin1String("//")) + 2);
    const qsizetype pathEnd = pathStart < 0 ? text.size() : pathStart;
    const QString address = text.left(pathEnd).toLower() + text.mid(pathEnd);
    // Without query and fragment the text ends with the path.
    return address.endsWith(QLatin1Char('/')) ? address : address + QLatin1Char('/');
}

bool ServerAddress::SameServer(const QString &first, const QString &second)
{
    const QUrl url = Comparable(first);
    return !url.isEmpty() && url == Comparable(second);
}

} // namespace TornelAppsDoctorWebApi
