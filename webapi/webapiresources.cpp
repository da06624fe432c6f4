// SPDX-License-Identifier: MIT
#include "webapi/webapiresources.h"

namespace TornelAppsDoctorWebApi {

const QTranslator &WebApiResources::ResourceManager()
{
    static const QTranslator *const translator = [] {
        auto *tables = new QTranslator;
        // No table for the culture leaves the translator empty: every key is missing.
        (void)tables->load(QLocale(), QString::fromLatin1(ResourceBaseName), QStringLiteral("_"),
                           QString::fromLatin1(ResourceFolder));
        return tables;
    }();
    return *translator;
}

QString WebApiResources::GetString(const QString &key)
{
    const QString text = ResourceManager().translate(nullptr, key.toUtf8().constData());
    return text.isEmpty() ? QString() : text;
}

} // namespace TornelAppsDoctorWebApi
