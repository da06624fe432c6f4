// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/servicecontainer.h"

#include <memory>

namespace Mvvm {

/// The global service locator: the one installed container, reachable from every library.
class ServiceLocator
{
public:
    /// Whether a container has been installed yet.
    static bool IsLocationProviderSet();
    /// Installs `container` as the process's locator (a later call replaces it; tests reset it).
    static void SetLocationProvider(std::shared_ptr<ServiceContainer> container);
    /// The installed container; throws InvalidOperationException when none is installed yet.
    static ServiceContainer &Current();
};

} // namespace Mvvm
