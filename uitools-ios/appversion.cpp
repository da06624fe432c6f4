// SPDX-License-Identifier: MIT
#include "uitools-ios/appversion.h"

#include "platform/ios/mainbundle.h"
#include "platform/runtime/exceptions.h"

namespace XLibraryToolsIOS {

namespace {
constexpr auto VersionSeparator = ".";

QString Entry(const QVariantMap &info, const char *key)
{
    const auto entry = info.constFind(QLatin1String(key));
    if (entry == info.cend())
        throw Runtime::InvalidOperationException(QStringLiteral("The bundle has no %1.").arg(QLatin1String(key)));
    return entry->toString();
}
} // namespace

QString AppVersion::GetVersion()
{
    const QVariantMap info = IOS::MainBundle::InfoDictionary();
    return Entry(info, IOS::MainBundle::ShortVersionStringKey) + QLatin1String(VersionSeparator)
        + Entry(info, IOS::MainBundle::BundleVersionKey);
}

} // namespace XLibraryToolsIOS
