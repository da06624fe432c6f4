// SPDX-License-Identifier: MIT
#include "pagetestviewmodels.h"

#include "awaiting.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/runtime/exceptions.h"

#include <QPointer>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Imports the statically linked Mvvm QML plugin for the engine the factory uses.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)

namespace {
// QFINDTESTDATA looks up the file relative to the test's source and build directories.
QUrl Layout(const char *name)
{
    return QUrl::fromLocalFile(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
}

// Never registered with ViewFactory, so CreatePage has no layout for it.
class NeverRegisteredViewModel : public Mvvm::ViewModelBase
{
};
} // namespace

class TestViewFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Factory state is static, so each test points it at this fixture's engine and registers
        // FirstViewModel with TestPage.qml again.
        Mvvm::ViewFactory::SetEngine(&m_engine);
        Mvvm::ViewFactory::Register<FirstViewModel>(Layout("TestPage.qml"));
        // Reset so that viewModelComesFromLocatorOnlyWhenRegistered counts constructions from
        // zero.
        LoggingViewModel::Constructed = 0;
    }

    void cleanup() { Mvvm::ServiceLocator::SetLocationProvider(nullptr); }

    void unregisteredViewModelTypeFails()
    {
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 Mvvm::ViewFactory::CreatePage<NeverRegisteredViewModel>());
    }

    void pageIsLoadedAndBoundBeforeItsBindingsRun()
    {
        const std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        auto *viewModel = qobject_cast<FirstViewModel *>(Mvvm::ViewFactory::BindingContext(page.get()));
        QVERIFY(viewModel);
        // The layout records its context while it loads; reading "first" shows the view model was
        // bound before the page's bindings ran.
        QCOMPARE(page->property("contextAtLoad").toString(), QStringLiteral("first"));
        // The factory gives the view model a navigation handle together with the page.
        QVERIFY(viewModel->Navigation());
    }

    void viewModelComesFromLocatorOnlyWhenRegistered_data()
    {
        QTest::addColumn<bool>("locatorInstalled");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("expectRegisteredInstance");
        // The factory takes the instance from the locator only when a locator is set and has the
        // type; otherwise it builds its own.
        QTest::newRow("no locator") << false << false << false;
        QTest::newRow("locator without the type") << true << false << false;
        QTest::newRow("locator with the type") << true << true << true;
    }

    void viewModelComesFromLocatorOnlyWhenRegistered()
    {
        QFETCH(bool, locatorInstalled);
        QFETCH(bool, registered);
        QFETCH(bool, expectRegisteredInstance);
        auto instance = std::make_shared<FirstViewModel>();
        if (locatorInstalled) {
            auto container = std::make_shared<Mvvm::ServiceContainer>();
            if (registered)
                container->RegisterInstance<FirstViewModel>(instance);
            Mvvm::ServiceLocator::SetLocationProvider(container);
        }
        const std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        QCOMPARE(Mvvm::ViewFactory::BindingContext(page.get()) == instance.get(), expectRegisteredInstance);
        // The count includes the test's own make_shared instance, plus the factory's when the
        // locator did not supply one: 1 with the registered instance, 2 otherwise.
        QCOMPARE(LoggingViewModel::Constructed, expectRegisteredInstance ? 1 : 2);
    }

    void everyRequestGivesANewPageAndViewModel()
    {
        const std::unique_ptr<QQuickItem> first = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        const std::unique_ptr<QQuickItem> second = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        QVERIFY(first != second);
        QVERIFY(Mvvm::ViewFactory::BindingContext(first.get()) != Mvvm::ViewFactory::BindingContext(second.get()));
        // Each page gets its own navigation handle, not one shared per view model type.
        QVERIFY(Mvvm::ViewFactory::BindingContext(first.get())->Navigation()
                != Mvvm::ViewFactory::BindingContext(second.get())->Navigation());
    }

    void viewModelLivesAsLongAsItsPage()
    {
        std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        QPointer<Mvvm::ViewModelBase> viewModel = Mvvm::ViewFactory::BindingContext(page.get());
        QVERIFY(viewModel);
        page.reset();
        // The page owns its view model: destroying the page destroys it, and QPointer then reads
        // null.
        QVERIFY(viewModel.isNull());
    }

    void layoutThatCannotMakeAPageFails_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("root is not a page") << "NotAPage.qml";
        QTest::newRow("malformed layout") << "BrokenPage.qml";
        QTest::newRow("missing layout") << "NoSuchPage.qml";
    }

    void layoutThatCannotMakeAPageFails()
    {
        QFETCH(QString, layout);
        // The name is resolved against TestPage.qml's URL, so each row points into the data
        // directory, even for a file that does not exist. SecondViewModel's registration is
        // replaced by each row.
        Mvvm::ViewFactory::Register<SecondViewModel>(
            QUrl::fromLocalFile(QFINDTESTDATA(QStringLiteral("data/TestPage.qml")))
                .resolved(QUrl(layout)));
        // A root that is not a page, a broken layout and a missing file all surface as the same
        // exception.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 Mvvm::ViewFactory::CreatePage<SecondViewModel>());
    }

    void handleOfAPageNotOnAStackRefusesToPush()
    {
        const std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<FirstViewModel>();
        auto navigation = Mvvm::ViewFactory::BindingContext(page.get())->Navigation();
        // A freshly created page is on no navigation stack, so its handle fails the push;
        // Testing::Await lets that failure surface in this call.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 Testing::Await(navigation->PushAsync(Mvvm::ViewFactory::CreatePage<FirstViewModel>())));
    }

private:
    QQmlEngine m_engine;
};

QTEST_MAIN(TestViewFactory)
#include "tst_viewfactory.moc"
