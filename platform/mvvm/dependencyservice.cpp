// SPDX-License-Identifier: MIT
#include "platform/mvvm/dependencyservice.h"

#include <QHash>

namespace Mvvm {

namespace {
QHash<std::type_index, std::shared_ptr<void>> &Registered()
{
    // A function-local static, built on first use; each contract has one entry, and insert
    // replaces an earlier one.
    static QHash<std::type_index, std::shared_ptr<void>> implementations;
    return implementations;
}
} // namespace

void DependencyService::RegisterErased(std::type_index contract, std::shared_ptr<void> implementation)
{
    Registered().insert(contract, std::move(implementation));
}

std::shared_ptr<void> DependencyService::GetErased(std::type_index contract)
{
    // An unregistered contract gives an empty shared_ptr.
    return Registered().value(contract);
}

} // namespace Mvvm
