// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include <optional>

namespace TornelAppsDoctorWebApi {

/// The library's own text tables (id-based catalogues named after ResourceBaseName, embedded
/// under ResourceFolder); the application's visible texts come from the translator library.
class WebApiResources
{
public:
    static constexpr auto ResourceBaseName = "tornelappsdoctorwebapi";
    static constexpr auto ResourceFolder = ":/webapi/i18n";

    /// The tables of the current culture, loaded on first use.
    static const QTranslator &ResourceManager();
    /// The text for `key`, or null when the tables hold none.
    static QString GetString(const QString &key);

    /// Stored only: no lookup reads it.
    static const std::optional<QLocale> &Culture() { return m_culture; }
    static void SetCulture(std::optional<QLocale> culture) { m_culture = std::move(culture); }

private:
    static inline std::optional<QLocale> m_culture;
};

} // namespace TornelAppsDoctorWebApi
