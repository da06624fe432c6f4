// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace IOS {

/// The app's folder in the user's configuration home (XDG_CONFIG_HOME, else ~/.config),
/// created with mode 0700 when missing. Throws Runtime::InvalidOperationException when it
/// cannot be created.
QString ConfigDirectory();

/// The app's private temporary folder, ending in '/': a folder of its own under
/// XDG_RUNTIME_DIR, else under the shared system temporary folder with the user id in its
/// name. Created with mode 0700; throws Runtime::InvalidOperationException when the folder is
/// not a directory this user owns (e.g. one planted by another user in the shared folder).
QString TemporaryDirectory();

} // namespace IOS
