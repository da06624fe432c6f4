// SPDX-License-Identifier: MIT
#include "platform/ios/mainbundle.h"

#include <QCoreApplication>
#include <QDir>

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

QString MainBundle::BundlePath()
{
    const QString named = qEnvironmentVariable(PackageFolderVariable);
    // A relative folder is made absolute against the current directory.
    if (!named.isEmpty())
        return QDir(named).absolutePath();
    const QString executableFolder = QCoreApplication::applicationDirPath();
    const QString packageFolder = QStringLiteral("share/") + Name();
    QDir folder(executableFolder);
    // Looks in the executable's folder, then in each parent up to the root, where cdUp() fails:
    // for /opt/x/bin it tries /opt/x/bin/share/<Name()>, then /opt/x/share/<Name()>, then
    // /opt/share/<Name()>.
    do {
        if (folder.exists(packageFolder))
            return folder.filePath(packageFolder);
    } while (folder.cdUp());
    return executableFolder;
}

} // namespace IOS
