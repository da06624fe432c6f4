// SPDX-License-Identifier: MIT
#include "webapi/serveraddress.h"

#include <QUrl>

namespace TornelAppsDoctorWebApi {

QString ServerAddress::Normalized(const QString &typed)
{
    const QString text = typed.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return {};
    // Without query and fragment the text ends with the path.
    return text.endsWith(QLatin1Char('/')) ? text : text + QLatin1Char('/');
}

} // namespace TornelAppsDoctorWebApi
