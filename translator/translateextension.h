// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

namespace QoAppMobile::Translator {

/// Looks up a user-visible text by key in the current culture (QLocale(), which follows
/// LANG/LC_ALL unless QLocale::setDefault changed it). The static Translate serves code; an
/// extension object holding a key serves declarative layouts (see Tr for QML).
class TranslateExtension
{
public:
    TranslateExtension() = default;
    explicit TranslateExtension(QString text);

    /// The key to look up; null when never set.
    const QString &Text() const { return m_text; }
    void SetText(QString text);

    /// The text for Text() as a QVariant holding a QString; an invalid QVariant when Text() is null.
    /// The layout's service provider is not needed and ignored.
    QVariant ProvideValue(const void *serviceProvider = nullptr) const;

    /// The text for `key`; null when `key` is null (without touching the tables) or when no
    /// table holds it. A missing key never yields the key itself or an empty text.
    static QString Translate(const QString &key);

private:
    QString m_text;
};

} // namespace QoAppMobile::Translator
