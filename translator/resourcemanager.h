// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace QoAppMobile::Translator {

/// Per-culture text tables looked up by key: id-based Qt Linguist catalogues named
/// `<base name>.qm` (the neutral table) and `<base name>_<culture>.qm` in one directory.
/// A lookup searches the culture's table, then its parent culture's, then the neutral one.
class ResourceManager
{
public:
    /// Tables are loaded on demand from `directory` (e.g. an embedded resource folder).
    ResourceManager(QString baseName, QString directory);

    /// The text of `name` for `culture`; a null QString when no table holds the key.
    /// Throws InvalidOperationException when the neutral table is missing or a table is damaged.
    QString GetString(const QString &name, const QLocale &culture);

private:
    /// The table of one culture ("" for the neutral one); null when the culture has none.
    const QTranslator *Table(const QString &culture);

    QString m_baseName;
    QString m_directory;
    QHash<QString, std::shared_ptr<QTranslator>> m_tables;
};

} // namespace QoAppMobile::Translator
