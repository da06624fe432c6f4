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
        {
            const auto first = NavigationGuard::Take();
            QVERIFY(first.Held());
            QVERIFY(IsNavigating());
            {
                const auto second = NavigationGuard::Take();
                QVERIFY(!second.Held());
            }
            QVERIFY(IsNavigating());
        }
        QVERIFY(!IsNavigating());

        try {
            const auto failing = NavigationGuard::Take();
            throw std::runtime_error("the navigation failed");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!IsNavigating());
    }
};

QTEST_MAIN(TestNavigationGuard)
#include "tst_navigationguard.moc"
