// SPDX-License-Identifier: MIT
#include "platform/ios/userdefaults.h"

#include "platform/ios/appdirectories.h"
#include "platform/runtime/exceptions.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace IOS {

namespace {
constexpr auto FileName = "settings.json";
}

UserDefaults UserDefaults::StandardUserDefaults()
{
    return UserDefaults(ConfigDirectory() + QLatin1Char('/') + QLatin1String(FileName));
}

UserDefaults::UserDefaults(const QString &filePath)
    : m_filePath(filePath)
{
}

void UserDefaults::SetObject(const QString &value, const QString &key)
{
    // Each change is a full read, modify and rewrite, so other keys are kept and a key set twice
    // keeps only its last value.
    QJsonObject values = Load();
    values.insert(key, value);
    Save(values);
}

QString UserDefaults::StringForKey(const QString &key) const
{
    // A key holding a non-string JSON value reads as a null QString, just as a missing key does.
    const QJsonValue value = Load().value(key);
    return value.isString() ? value.toString() : QString();
}

void UserDefaults::RemoveObject(const QString &key)
{
    QJsonObject values = Load();
    // Removing a key that is not there writes nothing, so it never creates the file.
    if (values.contains(key)) {
        values.remove(key);
        Save(values);
    }
}

QJsonObject UserDefaults::Load() const
{
    QFile file(m_filePath);
    // A missing file reads as an empty object, so the first SetObject creates it.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Runtime::InvalidOperationException(
            QStringLiteral("The settings file %1 cannot be read: %2").arg(m_filePath, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // An empty file fails here too, since it parses to no document; it is reported and left as it
    // is.
    if (!document.isObject())
        throw Runtime::InvalidOperationException(
            QStringLiteral("The settings file %1 is corrupt: %2").arg(m_filePath, error.errorString()));
    return document.object();
}

void UserDefaults::Save(const QJsonObject &values) const
{
    const QByteArray content = QJsonDocument(values).toJson();
    QSaveFile file(m_filePath);
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s count: a
    // buffered QSaveFile commits the truncated file as a success.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(content) == content.size() && file.commit();
    if (!written)
        throw Runtime::Exception(
            QStringLiteral("The settings file %1 cannot be written: %2").arg(m_filePath, file.errorString()));
}

} // namespace IOS
