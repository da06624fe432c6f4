// SPDX-License-Identifier: MIT
#include "platform/ios/mainbundle.h"

namespace IOS {

QString MainBundle::Name()
{
    return QStringLiteral(APP_NAME);
}

QString MainBundle::Identifier()
{
    return QStringLiteral(APP_BUNDLE_IDENTIFIER);
}

QVariantMap MainBundle::InfoDictionary()
{
    return {{QLatin1String(ShortVersionStringKey), QStringLiteral(APP_VERSION)},
            {QLatin1String(BundleVersionKey), QStringLiteral(APP_BUILD_NUMBER)}};
}

} // namespace IOS
