// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <typeindex>

namespace Mvvm {

/// The toolkit's dependency service: one global implementation per contract, registered by a
/// platform component when it is initialised (the toast component, for one) and fetched by
/// the toolkit's own libraries. Separate from the application's dependency container.
class DependencyService
{
public:
    /// Makes `implementation` the global instance of `Contract`, replacing an earlier one.
    template <class Contract>
    static void Register(std::shared_ptr<Contract> implementation)
    {
        RegisterErased(typeid(Contract), std::move(implementation));
    }

    /// The global instance of `Contract`; null when none is registered.
    template <class Contract>
    static std::shared_ptr<Contract> Get()
    {
        return std::static_pointer_cast<Contract>(GetErased(typeid(Contract)));
    }

private:
    static void RegisterErased(std::type_index contract, std::shared_ptr<void> implementation);
    static std::shared_ptr<void> GetErased(std::type_index contract);
};

} // namespace Mvvm
