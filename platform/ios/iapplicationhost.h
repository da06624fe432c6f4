// SPDX-License-Identifier: MIT
#pragma once

#include <QVariant>

#include <functional>

class QObject;

namespace IOS {

/// The application host of the MVVM kit: seven life-cycle hooks, each a handler that can be
/// read and replaced. Found through the service locator when something registers one.
class IApplicationHost
{
public:
    enum class Hook { Launched, Activated, EnteringForeground, ResignedActive, EnteredBackground, Started, Terminating };
    static constexpr int HookCount = 7;

    /// The sender and the event's arguments (`EnteredBackground` carries the time the app may
    /// still run; the others carry nothing).
    using Handler = std::function<void(QObject *sender, const QVariant &arguments)>;

    virtual ~IApplicationHost() = default;

    /// The hook's handler; empty when none is set.
    virtual Handler GetHook(Hook hook) const = 0;
    virtual void SetHook(Hook hook, Handler handler) = 0;
};

} // namespace IOS
