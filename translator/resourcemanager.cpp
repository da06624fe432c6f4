// SPDX-License-Identifier: MIT
#include "translator/resourcemanager.h"

#include "platform/runtime/exceptions.h"

#include <QFileInfo>

namespace QoAppMobile::Translator {

ResourceManager::ResourceManager(QString baseName, QString directory)
    : m_baseName(std::move(baseName)), m_directory(std::move(directory))
{
}

QString ResourceManager::GetString(const QString &name, const QLocale &culture)
{
    // "de_AT", then its parent "de", then the neutral table.
    QStringList chain{culture.name(), QLocale::languageToCode(culture.language()), QString()};
    chain.removeDuplicates();
    for (const QString &candidate : std::as_const(chain)) {
        const QTranslator *table = Table(candidate);
        if (!table)
            continue;
        // Id-based catalogues answer with the key as source text and no context.
        QString text = table->translate(nullptr, name.toUtf8().constData());
        if (!text.isNull())
            return text;
    }
    return {};
}

const QTranslator *ResourceManager::Table(const QString &culture)
{
    if (const auto it = m_tables.constFind(culture); it != m_tables.cend())
        return it->get();

    const QString file = m_directory + QLatin1Char('/') + m_baseName
                         + (culture.isEmpty() ? QString() : QLatin1Char('_') + culture) + QStringLiteral(".qm");
    std::shared_ptr<QTranslator> table;
    if (QFileInfo::exists(file)) {
        table = std::make_shared<QTranslator>();
        if (!table->load(file))
            throw Runtime::InvalidOperationException(QStringLiteral("The text table %1 cannot be read.").arg(file));
    } else if (culture.isEmpty()) {
        throw Runtime::InvalidOperationException(QStringLiteral("The neutral text table %1 is missing.").arg(file));
    }
    m_tables.insert(culture, table);
    return table.get();
}

} // namespace QoAppMobile::Translator
