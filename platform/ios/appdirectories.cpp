// SPDX-License-Identifier: MIT
#include "platform/ios/appdirectories.h"

#include "platform/ios/mainbundle.h"
#include "platform/runtime/exceptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace IOS {

namespace {
void Refuse(const QString &path, const QString &reason)
{
    // Always throws, with a message of the form "The folder <path> <reason>."
    throw Runtime::InvalidOperationException(QStringLiteral("The folder %1 %2.").arg(path, reason));
}

// Creates the folder with mode 0700, or checks that an existing one is a real directory
// owned by this user, and makes it private.
QString EnsurePrivateDirectory(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // A new folder is created as 0700, and an existing entry is accepted here and checked below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        Refuse(path, QStringLiteral("cannot be created: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info {};
    // lstat does not follow links, so a symbolic link in place of the folder is refused as not a
    // directory.
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        Refuse(path, QStringLiteral("is not a directory"));
    // The owner must be the effective user id.
    if (info.st_uid != ::geteuid())
        Refuse(path, QStringLiteral("belongs to another user"));
    // An existing folder with any group or other permission bits is narrowed to 0700.
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        Refuse(path, QStringLiteral("cannot be made private"));
    return path;
}
} // namespace

QString ConfigDirectory()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // mkpath creates any missing parents; an empty location is refused.
    if (home.isEmpty() || !QDir().mkpath(home))
        Refuse(home, QStringLiteral("cannot be created"));
    return EnsurePrivateDirectory(home + QLatin1Char('/') + MainBundle::Name());
}

QString TemporaryDirectory()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it is set and exists; otherwise the folder is e.g.
    // "<temp>/<name>-1000" for user id 1000.
    const QString path = !runtimeDir.isEmpty() && QDir(runtimeDir).exists()
        ? runtimeDir + QLatin1Char('/') + MainBundle::Name()
        : QDir::tempPath() + QStringLiteral("/%1-%2").arg(MainBundle::Name()).arg(::geteuid());
    // Ends in '/', so callers append a file name directly.
    return EnsurePrivateDirectory(path) + QLatin1Char('/');
}

} // namespace IOS
