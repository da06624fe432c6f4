// SPDX-License-Identifier: MIT
#include "platform/ios/device.h"

#include "platform/ios/appdirectories.h"
#include "platform/ios/mainbundle.h"
#include "platform/runtime/exceptions.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QSaveFile>

namespace IOS {

namespace {
Q_LOGGING_CATEGORY(lcDevice, "tornel.device", QtWarningMsg)

constexpr auto MachineIdPath = "/etc/machine-id";
constexpr auto FallbackSeedFileName = "device-seed";
constexpr qsizetype SeedSize = 16;

// A 16-byte seed written as 32 hex digits, as /etc/machine-id holds it.
QByteArray ReadSeed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray hex = file.read(2 * SeedSize + 1).trimmed();
    const QByteArray seed = QByteArray::fromHex(hex);
    return hex.size() == 2 * SeedSize && seed.size() == SeedSize ? seed : QByteArray();
}

// Writes a new seed over whatever `path` holds, in one step.
void ReplaceSeed(const QString &path, const QByteArray &seed)
{
    const QByteArray content = seed.toHex() + '\n';
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(content) == content.size() && file.commit();
    if (!written)
        throw Runtime::Exception(QStringLiteral("The device seed cannot be written: %1").arg(file.errorString()));
}
} // namespace

Device Device::CurrentDevice()
{
    return Device(MainBundle::Identifier(), QLatin1String(MachineIdPath),
                  ConfigDirectory() + QLatin1Char('/') + QLatin1String(FallbackSeedFileName));
}

Device::Device(const QString &appIdentifier, const QString &machineIdPath, const QString &fallbackSeedPath)
    : m_appIdentifier(appIdentifier)
    , m_machineIdPath(machineIdPath)
    , m_fallbackSeedPath(fallbackSeedPath)
{
}

QUuid Device::IdentifierForVendor() const
{
    QByteArray seed = MachineSeed();
    if (seed.isEmpty())
        seed = FallbackSeed();
    // The machine's app-specific id in the manner of systemd: HMAC-SHA256 keyed with the
    // machine id over the app id, shaped as a version-4 UUID.
    QByteArray id = QMessageAuthenticationCode::hash(m_appIdentifier.toUtf8(), seed, QCryptographicHash::Sha256)
                        .left(SeedSize);
    id[6] = char((id[6] & 0x0F) | 0x40);
    id[8] = char((id[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(id);
}

QByteArray Device::MachineSeed() const
{
    return ReadSeed(m_machineIdPath);
}

QByteArray Device::FallbackSeed() const
{
    QByteArray seed = ReadSeed(m_fallbackSeedPath);
    if (!seed.isEmpty())
        return seed;
    seed = QUuid::createUuid().toRfc4122();
    if (QFile::exists(m_fallbackSeedPath)) {
        // A damaged seed would fail every later call, and every sign-in with it: it is
        // reported here, once, and replaced.
        qCWarning(lcDevice) << "The device seed" << m_fallbackSeedPath << "is damaged and is replaced.";
        ReplaceSeed(m_fallbackSeedPath, seed);
        return seed;
    }
    // Created once; NewOnly keeps a seed that another process wrote meanwhile.
    QFile file(m_fallbackSeedPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (file.write(seed.toHex() + '\n') < 0 || !file.flush())
            throw Runtime::Exception(QStringLiteral("The device seed cannot be written: %1").arg(file.errorString()));
        return seed;
    }
    seed = ReadSeed(m_fallbackSeedPath);
    if (seed.isEmpty())
        throw Runtime::Exception(QStringLiteral("The device seed %1 cannot be read.").arg(m_fallbackSeedPath));
    return seed;
}

} // namespace IOS
