// SPDX-License-Identifier: MIT
#include "core/applicationcontext.h"
#include "core/navigationguard.h"
#include "tests/core/fakeservices.h"

#include <QTest>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::Core::NavigationGuard;

namespace {
bool IsNavigating()
{
    return ApplicationContext::Instance().IsNavigating();
}

/// A command's navigation in progress, as its coroutine frame keeps the guard.
struct Navigation
{
    explicit Navigation(const QObject &page)
        : guard(NavigationGuard::Take(page))
    {
    }
    NavigationGuard guard;
};
} // namespace

class TestNavigationGuard : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeServices> m_services;

private Q_SLOTS:
    void init() { m_services = std::make_unique<FakeServices>(); }
    void cleanup() { m_services.reset(); }

    // A command's guard holds the flag for as long as it lives, also when it ends by a failure;
    // a second command meanwhile gets nothing and takes nothing from the first.
    void takenWhileFreeReleasedWhenGone()
    {
        QObject page;
        {
            const auto first = NavigationGuard::Take(page);
            QVERIFY(first.Held());
            QVERIFY(IsNavigating());
            {
                const auto second = NavigationGuard::Take(page);
                QVERIFY(!second.Held());
            }
            QVERIFY(IsNavigating());
        }
        QVERIFY(!IsNavigating());

        try {
            const auto failing = NavigationGuard::Take(page);
            throw std::runtime_error("the navigation failed");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!IsNavigating());
    }

    // The doctor leaves the page whose command still waits for its server: the next page's
    // command navigates at once, and the old command, when it ends, leaves the new one's flag
    // alone.
    void pageGoneFreesTheNavigation()
    {
        auto left = std::make_unique<QObject>();
        auto old = std::make_unique<Navigation>(*left);
        QVERIFY(old->guard.Held());
        left.reset();
        QVERIFY(!IsNavigating());

        QObject next;
        {
            const Navigation newer(next);
            QVERIFY(newer.guard.Held());
            old.reset();
            QVERIFY(IsNavigating());
        }
        QVERIFY(!IsNavigating());
    }

    // A page that outlives its command's navigation frees nothing when it goes later.
    void pageGoneAfterItsNavigationFreesNothing()
    {
        auto page = std::make_unique<QObject>();
        {
            const Navigation ended(*page);
        }
        QObject next;
        const Navigation newer(next);
        QVERIFY(newer.guard.Held());
        page.reset();
        QVERIFY(IsNavigating());
    }
};

QTEST_MAIN(TestNavigationGuard)
#include "tst_navigationguard.moc"
