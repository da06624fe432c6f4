// SPDX-License-Identifier: MIT
#include "platform/mvvm/servicecontainer.h"

#include "platform/runtime/exceptions.h"

namespace Mvvm {

void ServiceContainer::Add(const std::type_info &contract, std::function<std::shared_ptr<void>()> create, bool shared)
{
    // A second registration of the same contract replaces the first, along with any shared
    // instance already made.
    m_entries.insert(std::type_index(contract), Entry{std::move(create), shared, nullptr});
}

std::shared_ptr<void> ServiceContainer::ResolveErased(const std::type_info &contract)
{
    const auto it = m_entries.find(std::type_index(contract));
    if (it == m_entries.end())
        throw Runtime::InvalidOperationException(
            QStringLiteral("No registration for type %1.").arg(QString::fromLatin1(contract.name())));
    // Without sharing, each resolve calls the factory again.
    if (!it->shared)
        return it->create();
    if (!it->instance) {
        // Creating may resolve other services and so grow the hash: keep no iterator across it.
        const auto create = it->create;
        auto instance = create();
        auto &entry = m_entries[std::type_index(contract)];
        // If creating resolved this same contract and stored an instance first, that one is kept
        // and the new one dropped, so every resolve gets one instance.
        if (!entry.instance)
            entry.instance = std::move(instance);
        return entry.instance;
    }
    return it->instance;
}

} // namespace Mvvm
