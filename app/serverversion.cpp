// SPDX-License-Identifier: MIT
#include "app/serverversion.h"

#include "platform/runtime/exceptions.h"

#include <QLocale>

namespace QoAppMobile::iOS {

namespace {
enum Part { Major = 0, Minor = 1 };

int Number(const QString &version, Part part)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    bool ok = false;
    // An index past the last part leaves ok false, so it throws: "4" read for Minor gives parts
    // ["4"], 1 < 1 fails, and the text names the minor number.
    const int number = part < parts.size() ? QLocale().toInt(parts[part].trimmed(), &ok) : 0;
    if (!ok)
        throw Runtime::Exception(QStringLiteral("The version \"%1\" has no %2 number.")
                                     .arg(version, part == Major ? QStringLiteral("major") : QStringLiteral("minor")));
    return number;
}
} // namespace

bool ServerVersion::IsSupported(const QString &serverVersion, const QString &requiredVersion)
{
    const int serverMajor = Number(serverVersion, Major);
    const int requiredMajor = Number(requiredVersion, Major);
    // Worked example: a server at "5.0" against "4.9" has majors 5 and 4, so this returns true
    // without reading either minor.
    if (serverMajor != requiredMajor)
        return serverMajor > requiredMajor;
    return Number(serverVersion, Minor) >= Number(requiredVersion, Minor);
}

} // namespace QoAppMobile::iOS
