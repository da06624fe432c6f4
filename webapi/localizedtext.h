// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariant>

namespace TornelAppsDoctorWebApi {

/// A key into the library's own text tables (WebApiResources).
class LocalizedText
{
public:
    LocalizedText() = default;
    explicit LocalizedText(QString key) : Key(std::move(key)) {}
    virtual ~LocalizedText() = default;

    QString Key;

    /// The text for `Key` in the current culture; null for a null or missing key.
    virtual QString ProvideValue(const QVariant &context) const;
    /// The text for `key`; null for a null key, without touching the tables.
    static QString Translate(const QString &key);
};

} // namespace TornelAppsDoctorWebApi
