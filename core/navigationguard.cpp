// SPDX-License-Identifier: MIT
#include "core/navigationguard.h"

#include "core/applicationcontext.h"

namespace QoAppMobile::Core {

NavigationGuard NavigationGuard::Take()
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        return NavigationGuard(false);
    context.SetIsNavigating(true);
    return NavigationGuard(true);
}

NavigationGuard::~NavigationGuard()
{
    if (m_held)
        ApplicationContext::Instance().SetIsNavigating(false);
}

} // namespace QoAppMobile::Core
