// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace IOS {

/// The device the app runs on.
class Device
{
public:
    /// This machine (/etc/machine-id), this app (MainBundle::Identifier()).
    static Device CurrentDevice();
    /// A device seen through \a machineIdPath; \a fallbackSeedPath keeps a random seed when that
    /// file is missing or invalid.
    Device(const QString &appIdentifier, const QString &machineIdPath, const QString &fallbackSeedPath);

    /// A UUID that is the same on every start of the same app on this machine and differs
    /// between apps. It is derived by a keyed hash, so it does not reveal the machine id.
    QUuid IdentifierForVendor() const;

private:
    QByteArray MachineSeed() const;
    QByteArray FallbackSeed() const;

    QString m_appIdentifier;
    QString m_machineIdPath;
    QString m_fallbackSeedPath;
};

} // namespace IOS
