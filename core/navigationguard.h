// SPDX-License-Identifier: MIT
#pragma once

namespace QoAppMobile::Core {

/// The one holder of ApplicationContext::IsNavigating, so that a quickly repeated tap starts
/// no second navigation and no navigation leaves the flag set when it ends, whichever way it
/// ends (a failed read, a page left, a failure): the flag is released when the guard goes.
///
/// A navigating command takes it before anything else and keeps it until its navigation
/// operation has ended; the operation adopts the flag its caller took and releases it too.
/// Used on the UI thread only. Neither copied nor moved: it lives where it was made.
class NavigationGuard
{
public:
    /// Takes the flag for a command; holds nothing while another navigation holds it.
    static NavigationGuard Take();
    /// Holds the flag as it stands, for a navigation operation whose caller took it.
    static NavigationGuard Adopt();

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
