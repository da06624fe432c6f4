// SPDX-License-Identifier: MIT
#include "uitools-ios/settingsstore.h"

#include "platform/ios/userdefaults.h"

namespace XLibraryToolsIOS {

void SettingsStore::SetSetting(const QString &key, const QString &value)
{
    IOS::UserDefaults::StandardUserDefaults().SetObject(value, key);
}

QString SettingsStore::GetSetting(const QString &key)
{
    return IOS::UserDefaults::StandardUserDefaults().StringForKey(key);
}

void SettingsStore::RemoveSetting(const QString &key)
{
    IOS::UserDefaults::StandardUserDefaults().RemoveObject(key);
}

} // namespace XLibraryToolsIOS
