// SPDX-License-Identifier: MIT
#include "app/entrypoint.h"

#include "app/appdelegate.h"
#include "platform/ios/uiapplication.h"

namespace QoAppMobile::iOS {

// The lambda makes a new AppDelegate each time it is called; the loop's result is returned
// unchanged.
int EntryPoint::Main(int argc, char **argv)
{
    return IOS::UIApplication::Main(argc, argv, [] { return std::make_unique<AppDelegate>(); });
}

} // namespace QoAppMobile::iOS
