// SPDX-License-Identifier: MIT
#include "app/returntoroot.h"

#include "app/unawaitedmove.h"

namespace QoAppMobile::iOS {

void ReturnToRoot(std::shared_ptr<Mvvm::INavigation> navigation, const QString &logName)
{
    // The shared navigation is copied into the lambda, so it stays alive after this call returns.
    StartUnawaitedMove([navigation] { return navigation->PopToRootAsync(true); }, logName);
}

} // namespace QoAppMobile::iOS
