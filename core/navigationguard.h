// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaObject>
#include <QtGlobal>

class QObject;

namespace QoAppMobile::Core {

/// The one holder of ApplicationContext::IsNavigating, so that a quickly repeated tap starts
/// no second navigation and no navigation leaves the flag set when it ends, whichever way it
/// ends (a failed read, a page left, a failure): the flag is released when the guard goes.
///
/// A navigating command takes it before anything else, for the view model whose page runs the
/// command, and keeps it until the navigation operation it awaits has ended. Once that view
/// model is gone (its page has left the stack), what it started no longer holds the
/// navigation: the flag is released then, so the next page's commands work at once while the
/// old operation still waits for its server. Only the guard that took the flag releases it,
/// so an old guard ending late, or an operation started without one (the search, the login),
/// never clears a flag another command holds meanwhile. Used on the UI thread only. Neither
/// copied nor moved: it lives where it was made.
class NavigationGuard
{
public:
    /// Takes the flag for a command of `owner`; holds nothing while another navigation holds it.
    static NavigationGuard Take(const QObject &owner);

    NavigationGuard(const NavigationGuard &) = delete;
    NavigationGuard &operator=(const NavigationGuard &) = delete;
    ~NavigationGuard();

    /// False when the flag was taken by another navigation.
    bool Held() const { return m_ticket != 0; }

private:
    NavigationGuard(quint64 ticket, QMetaObject::Connection ownerGone);

    /// Which taking of the flag this guard made; 0 when it took nothing.
    quint64 m_ticket;
    QMetaObject::Connection m_ownerGone;
};

} // namespace QoAppMobile::Core
