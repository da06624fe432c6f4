// SPDX-License-Identifier: MIT
#pragma once

namespace QoAppMobile::Core {

/// The one holder of ApplicationContext::IsNavigating, so that a quickly repeated tap starts
/// no second navigation and no navigation leaves the flag set when it ends, whichever way it
/// ends (a failed read, a page left, a failure): the flag is released when the guard goes.
///
/// A navigating command takes it before anything else and keeps it until the navigation
/// operation it awaits has ended: only the guard that took the flag releases it, so an
/// operation started without one (the search, the login) never clears a flag another command
/// holds meanwhile. Used on the UI thread only. Neither copied nor moved: it lives where it
/// was made.
class NavigationGuard
{
public:
    /// Takes the flag for a command; holds nothing while another navigation holds it.
    static NavigationGuard Take();

    NavigationGuard(const NavigationGuard &) = delete;
    NavigationGuard &operator=(const NavigationGuard &) = delete;
    ~NavigationGuard();

    /// False when the flag was taken by another navigation.
    bool Held() const { return m_held; }

private:
    explicit NavigationGuard(bool held)
        : m_held(held)
    {
    }

    bool m_held;
};

} // namespace QoAppMobile::Core
