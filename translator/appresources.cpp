// SPDX-License-Identifier: MIT
#include "translator/appresources.h"

#include <memory>

namespace QoAppMobile::Translator {

namespace {
// The tables are embedded by translator/CMakeLists.txt under this folder and base name.
constexpr auto TablesDirectory = u":/QoAppMobile/Translator/tables";
constexpr auto TablesBaseName = u"appresources";

std::unique_ptr<QoAppMobile::Translator::ResourceManager> &Manager()
{
    static std::unique_ptr<QoAppMobile::Translator::ResourceManager> manager;
    return manager;
}

std::optional<QLocale> &StoredCulture()
{
    static std::optional<QLocale> culture;
    return culture;
}
} // namespace

QoAppMobile::Translator::ResourceManager &AppResources::ResourceManager()
{
    auto &manager = Manager();
    if (!manager)
        manager = std::make_unique<QoAppMobile::Translator::ResourceManager>(
            QString::fromUtf16(TablesBaseName), QString::fromUtf16(TablesDirectory));
    return *manager;
}

bool AppResources::IsResourceManagerCreated()
{
    return Manager() != nullptr;
}

std::optional<QLocale> AppResources::Culture()
{
    return StoredCulture();
}

void AppResources::SetCulture(std::optional<QLocale> culture)
{
    StoredCulture() = std::move(culture);
}

QString AppResources::Text(const QString &key)
{
    return ResourceManager().GetString(key, Culture().value_or(QLocale()));
}

#define QOAPPMOBILE_DEFINE_TEXT(Key)                                                         \
    QString AppResources::Key() { return Text(QStringLiteral(#Key)); }
QOAPPMOBILE_APP_RESOURCE_KEYS(QOAPPMOBILE_DEFINE_TEXT)
#undef QOAPPMOBILE_DEFINE_TEXT

} // namespace QoAppMobile::Translator
