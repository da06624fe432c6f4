// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace QoAppMobile::iOS {

/// The translated text of the text key `key` (null when no table holds it).
QString AppText(const char *key);

} // namespace QoAppMobile::iOS
