// SPDX-License-Identifier: MIT
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"

#include <QTest>

namespace {
// The interface that each test registers and resolves; Greeter is the concrete type built behind
// it.
struct IGreeter
{
    virtual ~IGreeter() = default;
};
struct Greeter : IGreeter
{
};
struct IUser
{
    virtual ~IUser() = default;
    std::shared_ptr<IGreeter> greeter;
};
// Resolves another service while being created, as services that take their session do.
struct User : IUser
{
    // Only works once a location provider is set, because ServiceLocator::Current() throws without
    // one, as the last test shows.
    User() { greeter = Mvvm::ServiceLocator::Current().Resolve<IGreeter>(); }
};
} // namespace

class TestServiceContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The locator is process-wide state, so it is cleared after each test. Otherwise a provider
    // set in one test would still be set in the next, and unregisteredAndMissingLocatorFail
    // expects none.
    void cleanup() { Mvvm::ServiceLocator::SetLocationProvider(nullptr); }

    void transientGivesNewObjects()
    {
        Mvvm::ServiceContainer container;
        container.Register<IGreeter, Greeter>();
        // Plain Register is transient: each Resolve builds its own Greeter, so the two pointers
        // differ.
        QVERIFY(container.Resolve<IGreeter>() != container.Resolve<IGreeter>());
    }

    void singletonIsSharedAcrossResolvesAndDependents()
    {
        auto container = std::make_shared<Mvvm::ServiceContainer>();
        container->RegisterSingleton<IGreeter, Greeter>();
        container->Register<IUser, User>();
        // User's constructor resolves IGreeter through the locator, so this container must be the
        // provider before the first Resolve<IUser>.
        Mvvm::ServiceLocator::SetLocationProvider(container);
        const auto first = container->Resolve<IUser>();
        const auto second = container->Resolve<IUser>();
        QVERIFY(first != second);
        QCOMPARE(first->greeter, second->greeter);
        // Two separately built Users hold the same greeter, and a direct Resolve returns that same
        // object.
        QCOMPARE(first->greeter, container->Resolve<IGreeter>());
    }

    void instanceIsHandedOut()
    {
        Mvvm::ServiceContainer container;
        auto greeter = std::make_shared<Greeter>();
        container.RegisterInstance<IGreeter>(greeter);
        QCOMPARE(container.Resolve<IGreeter>(), greeter);
    }

    void unregisteredAndMissingLocatorFail()
    {
        Mvvm::ServiceContainer container;
        QVERIFY(!container.IsRegistered<IGreeter>());
        // An unregistered type makes Resolve throw rather than return an empty pointer.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, container.Resolve<IGreeter>());
        QVERIFY(!Mvvm::ServiceLocator::IsLocationProviderSet());
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, Mvvm::ServiceLocator::Current());
    }
};

QTEST_GUILESS_MAIN(TestServiceContainer)
#include "tst_servicecontainer.moc"
