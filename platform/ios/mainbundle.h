// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariantMap>

namespace IOS {

/// Facts about the application itself, compiled in from the build.
class MainBundle
{
public:
    /// Key of the version text in InfoDictionary().
    static constexpr auto ShortVersionStringKey = "CFBundleShortVersionString";
    /// Key of the build number in InfoDictionary().
    static constexpr auto BundleVersionKey = "CFBundleVersion";

    /// The app's name; names its configuration and temporary folders.
    static QString Name();
    /// The app's own id (reverse domain); keeps per-app identifiers apart.
    static QString Identifier();
    /// The version and build number, under the two keys above.
    static QVariantMap InfoDictionary();

    /// Environment variable naming the package folder in place of the one BundlePath finds.
    static constexpr auto PackageFolderVariable = "TORNEL_PACKAGE_FOLDER";
    /// The app's package folder, which holds its data files: the folder the environment names,
    /// else the nearest share/<Name()> at or above the executable's folder (the build tree's
    /// build/share/<Name()>, an installed copy's <prefix>/share/<Name()>), else the
    /// executable's folder.
    static QString BundlePath();
};

} // namespace IOS
