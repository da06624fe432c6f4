// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/isettingsstore.h"

namespace XLibraryToolsIOS {

/// Settings in the user defaults. Failures of the defaults (an unreadable or corrupt file, a
/// failed write) pass on to the caller.
class SettingsStore : public XLibraryTools::ISettingsStore
{
public:
    void SetSetting(const QString &key, const QString &value) override;
    QString GetSetting(const QString &key) override;
    void RemoveSetting(const QString &key) override;
};

} // namespace XLibraryToolsIOS
