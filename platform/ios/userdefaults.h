// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QString>

namespace IOS {

/// The user's stored texts, kept as one JSON object in a file. Every operation reads the file,
/// and every change rewrites it atomically (mode 0600), so a failed write leaves the stored
/// values as they were. An unreadable or corrupt file is reported, never replaced.
class UserDefaults
{
public:
    /// The app's defaults: settings.json in its configuration folder.
    static UserDefaults StandardUserDefaults();
    explicit UserDefaults(const QString &filePath);

    /// Stores \a value under \a key. Throws Runtime::Exception when the file cannot be written.
    void SetObject(const QString &value, const QString &key);
    /// The text stored under \a key; a null QString when none is.
    QString StringForKey(const QString &key) const;
    void RemoveObject(const QString &key);

    const QString &FilePath() const { return m_filePath; }

private:
    /// The stored object; empty when the file does not exist yet. Throws
    /// Runtime::InvalidOperationException when it cannot be read or is not a JSON object.
    QJsonObject Load() const;
    void Save(const QJsonObject &values) const;

    QString m_filePath;
};

} // namespace IOS
