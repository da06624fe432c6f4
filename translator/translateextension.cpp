// SPDX-License-Identifier: MIT
#include "translator/translateextension.h"

#include "translator/appresources.h"

#include <QLocale>

namespace QoAppMobile::Translator {

TranslateExtension::TranslateExtension(QString text) : m_text(std::move(text)) {}

void TranslateExtension::SetText(QString text)
{
    m_text = std::move(text);
}

QVariant TranslateExtension::ProvideValue(const void *) const
{
    if (m_text.isNull())
        return {};
    return Translate(m_text);
}

QString TranslateExtension::Translate(const QString &key)
{
    if (key.isNull())
        return {};
    return AppResources::ResourceManager().GetString(key, QLocale());
}

} // namespace QoAppMobile::Translator
