// SPDX-License-Identifier: MIT
#include "core/navigationguard.h"

#include "core/applicationcontext.h"

#include <QObject>

namespace QoAppMobile::Core {

namespace {
quint64 s_lastTicket = 0;
// The ticket of the guard that holds the flag; 0 while none does.
quint64 s_holder = 0;

void Release(quint64 ticket)
{
    if (ticket == 0 || ticket != s_holder)
        return;
    s_holder = 0;
    ApplicationContext::Instance().SetIsNavigating(false);
}
} // namespace

NavigationGuard::NavigationGuard(quint64 ticket, QMetaObject::Connection ownerGone)
    : m_ticket(ticket)
    , m_ownerGone(std::move(ownerGone))
{
}

NavigationGuard NavigationGuard::Take(const QObject &owner)
{
    ApplicationContext &context = ApplicationContext::Instance();
    if (context.IsNavigating())
        return NavigationGuard(0, {});
    const quint64 ticket = ++s_lastTicket;
    s_holder = ticket;
    context.SetIsNavigating(true);
    return NavigationGuard(ticket, QObject::connect(&owner, &QObject::destroyed, [ticket] { Release(ticket); }));
}

NavigationGuard::~NavigationGuard()
{
    QObject::disconnect(m_ownerGone);
    Release(m_ticket);
}

} // namespace QoAppMobile::Core
