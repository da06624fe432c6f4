// SPDX-License-Identifier: MIT
#pragma once

#include "translator/appresourcekeys.h"
#include "translator/resourcemanager.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace QoAppMobile::Translator {

/// Owner of the application's text tables (embedded in this library) and one static text
/// property per key. Code looks texts up through TranslateExtension::Translate instead.
class AppResources
{
public:
    AppResources() = default;

    /// The resource manager over the embedded tables, created on first use and kept for the
    /// process. Not thread-safe: the first use happens on the UI thread.
    static QoAppMobile::Translator::ResourceManager &ResourceManager();
    /// Whether ResourceManager() has been called yet.
    static bool IsResourceManagerCreated();

    /// The culture of the text properties; absent (the default) means the current locale.
    static std::optional<QLocale> Culture();
    static void SetCulture(std::optional<QLocale> culture);

#define QOAPPMOBILE_DECLARE_TEXT(Key) static QString Key();
    /// One text property per key of appresourcekeys.h: the key's text in Culture().
    QOAPPMOBILE_APP_RESOURCE_KEYS(QOAPPMOBILE_DECLARE_TEXT)
#undef QOAPPMOBILE_DECLARE_TEXT

private:
    static QString Text(const QString &key);
};

} // namespace QoAppMobile::Translator
