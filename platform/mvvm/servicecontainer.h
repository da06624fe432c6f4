// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>

#include <functional>
#include <memory>
#include <typeindex>

namespace Mvvm {

/// The dependency container: maps a contract type to how its implementation is made.
/// Registrations are made at start-up; resolving happens from anywhere on the UI thread.
class ServiceContainer
{
public:
    /// A new `Implementation` for every resolve of `Contract`.
    template <class Contract, class Implementation>
    void Register()
    {
        Add(typeid(Contract), [] { return std::shared_ptr<void>(MakeAs<Contract, Implementation>()); }, false);
    }

    /// One `Implementation`, created on the first resolve of `Contract` and shared by all later ones.
    template <class Contract, class Implementation>
    void RegisterSingleton()
    {
        Add(typeid(Contract), [] { return std::shared_ptr<void>(MakeAs<Contract, Implementation>()); }, true);
    }

    /// An existing object, handed out for every resolve of `Contract`.
    template <class Contract>
    void RegisterInstance(std::shared_ptr<Contract> instance)
    {
        Add(typeid(Contract), [instance] { return std::shared_ptr<void>(instance); }, true);
    }

    template <class Contract>
    bool IsRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(Contract)));
    }

    /// Throws InvalidOperationException when `Contract` has no registration.
    template <class Contract>
    std::shared_ptr<Contract> Resolve()
    {
        return std::static_pointer_cast<Contract>(ResolveErased(typeid(Contract)));
    }

private:
    struct Entry
    {
        std::function<std::shared_ptr<void>()> create;
        bool shared = false;
        std::shared_ptr<void> instance;
    };

    template <class Contract, class Implementation>
    static std::shared_ptr<Contract> MakeAs()
    {
        return std::make_shared<Implementation>();
    }

    void Add(const std::type_info &contract, std::function<std::shared_ptr<void>()> create, bool shared);
    std::shared_ptr<void> ResolveErased(const std::type_info &contract);

    QHash<std::type_index, Entry> m_entries;
};

} // namespace Mvvm
