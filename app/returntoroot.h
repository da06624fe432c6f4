// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"

#include <QString>

#include <memory>

namespace QoAppMobile::iOS {

/// Takes `navigation`'s stack back to its root page, animated, for a screen that does not wait
/// for the move: a failure of the move is logged under `logName`.
void ReturnToRoot(std::shared_ptr<Mvvm::INavigation> navigation, const QString &logName);

} // namespace QoAppMobile::iOS
