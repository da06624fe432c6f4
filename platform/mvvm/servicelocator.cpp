// SPDX-License-Identifier: MIT
#include "platform/mvvm/servicelocator.h"

#include "platform/runtime/exceptions.h"

namespace Mvvm {

namespace {
std::shared_ptr<ServiceContainer> &Installed()
{
    // Empty until a container is installed.
    static std::shared_ptr<ServiceContainer> container;
    return container;
}
} // namespace

bool ServiceLocator::IsLocationProviderSet()
{
    return Installed() != nullptr;
}

void ServiceLocator::SetLocationProvider(std::shared_ptr<ServiceContainer> container)
{
    // Installing null uninstalls the container, so Current throws again.
    Installed() = std::move(container);
}

ServiceContainer &ServiceLocator::Current()
{
    if (!Installed())
        throw Runtime::InvalidOperationException(QStringLiteral("No service locator is installed."));
    // The reference stays valid only while the container is kept alive, here or elsewhere.
    return *Installed();
}

} // namespace Mvvm
