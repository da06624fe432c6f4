// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// Texts stored on the device by key; the server address is kept here.
class ISettingsStore
{
public:
    virtual ~ISettingsStore() = default;
    virtual void SetSetting(const QString &key, const QString &value) = 0;
    /// The stored text; a null QString when nothing is stored under \a key (an empty one when
    /// an empty text is).
    virtual QString GetSetting(const QString &key) = 0;
    virtual void RemoveSetting(const QString &key) = 0;
};

} // namespace XLibraryTools
