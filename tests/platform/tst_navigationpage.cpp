// SPDX-License-Identifier: MIT
#include "pagetestviewmodels.h"

#include "awaiting.h"
#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/runtime/exceptions.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built MvvmPlugin QML module into the test binary, so the engine can resolve
// its types when the page layouts are loaded.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)

namespace {
// Returns the view model that a page item is bound to, cast to the expected type. It is null when
// the page has no binding context or the context is of another type, because qobject_cast yields
// null in both cases.
template <class ViewModel>
ViewModel *BoundTo(QQuickItem *page)
{
    return qobject_cast<ViewModel *>(Mvvm::ViewFactory::BindingContext(page));
}
} // namespace

// Qt Test fixture. One engine and one window are shared by every test, and each test gets a fresh
// NavigationPage whose root page is bound to a FirstViewModel. The tests read
// LoggingViewModel::Log, where "name+" marks a page coming to the front and "name-" marks it
// leaving the front.
class TestNavigationPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. The three plain view models share TestPage.qml, while
    // FocusViewModel gets FocusPage.qml with its several focusable controls. The window must be
    // shown and active, or the key and mouse clicks sent to it would reach no item.
    void initTestCase()
    {
        const QUrl layout = QUrl::fromLocalFile(QFINDTESTDATA("data/TestPage.qml"));
        Mvvm::ViewFactory::SetEngine(&m_engine);
        Mvvm::ViewFactory::Register<FirstViewModel>(layout);
        Mvvm::ViewFactory::Register<SecondViewModel>(layout);
        Mvvm::ViewFactory::Register<ThirdViewModel>(layout);
        Mvvm::ViewFactory::Register<FocusViewModel>(QUrl::fromLocalFile(QFINDTESTDATA("data/FocusPage.qml")));
        m_window.resize(400, 600);
        m_window.show();
        m_window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&m_window));
    }

    // Clears the log first, so each test sees only its own entries. Creating the stack shows the
    // root page, which logs "first+". The view is parented to the window's content item so that it
    // is rendered and gets input, and it takes the active focus so that Escape and Tab reach the
    // stack.
    void init()
    {
        LoggingViewModel::Log.clear();
        m_navigation = std::make_unique<Mvvm::NavigationPage>(m_engine, Mvvm::ViewFactory::CreatePage<FirstViewModel>());
        m_navigation->View()->setParentItem(m_window.contentItem());
        m_navigation->View()->forceActiveFocus();
    }

    // Destroys the stack, and with it its pages, before the next init. A test that already reset
    // the pointer makes this a no-op.
    void cleanup() { m_navigation.reset(); }

    void rootPageAppearsOnTheStack()
    {
        QCOMPARE(LoggingViewModel::Log, QStringList{"first+"});
        QCOMPARE(m_navigation->Pages().size(), 1);
    }

    // The push goes through the root view model's own navigation handle rather than the stack.
    // Awaiting it returns once the new page is shown. The log is sorted because the test does not
    // pin the order of "first-" and "second+".
    void pushThroughHandleCompletesWhenThePageIsShown()
    {
        QQuickItem *root = m_navigation->Pages().first();
        Testing::Await(BoundTo<FirstViewModel>(root)->Navigation()->PushAsync(
            Mvvm::ViewFactory::CreatePage<SecondViewModel>()));
        QCOMPARE(m_navigation->Pages().size(), 2);
        QVERIFY(BoundTo<SecondViewModel>(m_navigation->Pages().last()));
        QStringList log = LoggingViewModel::Log;
        log.sort();
        QCOMPARE(log, (QStringList{"first+", "first-", "second+"}));
    }

    // Five ways of leaving the top page. Each row's string selects one branch of the test below.
    void leavingAPageShowsThePreviousOneAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back control") << "pop";
        QTest::newRow("escape key") << "escape";
        QTest::newRow("back key") << "back";
        QTest::newRow("tool bar back button") << "button";
        QTest::newRow("view model removes its own page") << "remove";
    }

    // The log is cleared after the push, so only the entries of leaving are compared. The
    // QPointers turn null once the page item and its view model are deleted, which shows that
    // leaving frees both.
    void leavingAPageShowsThePreviousOneAgain()
    {
        QFETCH(QString, how);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>()));
        QPointer<QQuickItem> second = m_navigation->Pages().last();
        QPointer<SecondViewModel> secondViewModel = BoundTo<SecondViewModel>(second);
        LoggingViewModel::Log.clear();

        if (how == "pop") {
            Testing::Await(m_navigation->PopAsync());
        } else if (how == "escape") {
            QTest::keyClick(&m_window, Qt::Key_Escape);
        } else if (how == "back") {
            QTest::keyClick(&m_window, Qt::Key_Back);
        } else if (how == "button") {
            // The back button is found by its objectName inside the stack's view. It must be
            // visible here because a page sits above the root.
            auto *button = m_navigation->View()->findChild<QQuickItem *>("backButton");
            QVERIFY(button && button->isVisible());
            // The click point is the button's centre mapped to scene coordinates, which
            // QTest::mouseClick takes as window coordinates for a QQuickWindow.
            const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
            QTest::mouseClick(&m_window, Qt::LeftButton, {}, centre.toPoint());
        } else {
            // The view model removes its own page through its handle, the same path a page would
            // use to close itself.
            Testing::Await(secondViewModel->Navigation()->RemoveAsync(secondViewModel));
        }

        // QTRY_ is used because the key and click paths finish asynchronously. The order is fixed:
        // the second page leaves before the first comes back.
        QTRY_COMPARE(LoggingViewModel::Log, (QStringList{"second-", "first+"}));
        QCOMPARE(m_navigation->Pages().size(), 1);
        // Deletion is deferred, so the page may still exist right after the move; the test waits
        // for it to go.
        QTRY_VERIFY(second.isNull());
        QVERIFY(secondViewModel.isNull());
    }

    // From any page back to the root one: the pages above it are left, and their handles know.
    // The root's handle, taken before, goes on from there.
    void poppingToTheRootLeavesEveryOtherPage()
    {
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<ThirdViewModel>(), false));
        QPointer<QQuickItem> second = m_navigation->Pages().at(1);
        QPointer<QQuickItem> third = m_navigation->Pages().at(2);
        // A shared handle to the third page is kept so it outlives that page. This lets the test
        // query the handle once the page is gone.
        const std::shared_ptr<Mvvm::INavigation> thirdNavigation = BoundTo<ThirdViewModel>(third)->Navigation();
        QVERIFY(thirdNavigation->IsPageOnStack());
        const std::shared_ptr<Mvvm::INavigation> root = thirdNavigation->RootNavigation();
        LoggingViewModel::Log.clear();

        // Only "third-" and "first+" are expected, because the second page was never in front
        // after the third was pushed over it, so leaving it logs nothing.
        Testing::Await(thirdNavigation->PopToRootAsync());

        QVERIFY(!thirdNavigation->IsPageOnStack());
        QCOMPARE(m_navigation->Pages().size(), 1);
        QTRY_COMPARE(LoggingViewModel::Log, (QStringList{"third-", "first+"}));
        QTRY_VERIFY(second.isNull() && third.isNull());
        // Once its page is off the stack, the handle refuses RootNavigation with an
        // InvalidOperationException.
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, thirdNavigation->RootNavigation());

        // The root handle, taken while the third page was on top, still works after the pop and
        // can push again.
        QVERIFY(root->IsPageOnStack());
        Testing::Await(root->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        QCOMPARE(m_navigation->Pages().size(), 2);
        QVERIFY(BoundTo<SecondViewModel>(m_navigation->Pages().last()));
    }

    // The page in front is the top one: a page is no longer in front from the moment another
    // is pushed over it, before the push has shown it, and is again once the pages over it go.
    void pageInFrontIsTheTopPage()
    {
        const std::shared_ptr<Mvvm::INavigation> root = m_navigation->RootNavigation();
        QVERIFY(root->IsPageInFront());

        // The push task is kept rather than awaited, so the in-front state can be checked while
        // the push is still running.
        QCoro::Task<> push = root->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), true);
        // The new page is already the last entry in Pages while its push runs, so its handle can
        // be taken before the push ends.
        const std::shared_ptr<Mvvm::INavigation> second
            = BoundTo<SecondViewModel>(m_navigation->Pages().last())->Navigation();
        QVERIFY(!root->IsPageInFront());
        QVERIFY(second->IsPageInFront());
        Testing::Await(std::move(push));
        QVERIFY(!root->IsPageInFront());

        // Popping to the root through the second page's handle hands the front back to the root.
        Testing::Await(second->PopToRootAsync(false));
        QVERIFY(root->IsPageInFront());
        QVERIFY(!second->IsPageInFront());
    }

    // A page whose view model holds it (a send on its way) leaves the stack as any page does,
    // however it leaves, and lives on off the stack, with its view model, until the last hold
    // is released.
    void heldPageLivesOnUntilReleased_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("back control") << "pop";
        QTest::newRow("back to the root page") << "root";
        QTest::newRow("removed from the top") << "remove";
        QTest::newRow("removed from under another page") << "remove covered";
    }
    // The view model is held twice and released once at a time. After taking it off, posted
    // deferred deletes are flushed so that any pending deleteLater would already have run. Both
    // objects surviving that flush shows the remaining hold keeps them alive. Only after the
    // second release are they allowed to go, and the test waits for that.
    void heldPageLivesOnUntilReleased()
    {
        QFETCH(QString, how);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        QPointer<QQuickItem> second = m_navigation->Pages().last();
        QPointer<SecondViewModel> secondViewModel = BoundTo<SecondViewModel>(second);
        // In this row a third page covers the second, so the removal takes the second page from
        // under the top one.
        if (how == "remove covered")
            Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<ThirdViewModel>(), false));
        secondViewModel->HoldPage();
        secondViewModel->HoldPage();

        // TakeOff picks the stack's move from the row. Whatever the move, the held page must be
        // off the stack when it completes.
        Testing::Await(TakeOff(how, secondViewModel));
        QVERIFY(!secondViewModel->Navigation()->IsPageOnStack());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second && secondViewModel);

        secondViewModel->ReleasePage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(second && secondViewModel);
        secondViewModel->ReleasePage();
        QTRY_VERIFY(second.isNull() && secondViewModel.isNull());
    }

    // A change under the finger that is no page move (a send that has just ended) holds taps
    // and keys off the stack as a move does, for a double click's interval.
    void heldInputReachesNothing()
    {
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        // MouseArea's own enabled property, not the item's.
        const auto shielded = [this] {
            // The shield is a child found by objectName. While its enabled property is true, taps
            // and keys are kept from the stack.
            return m_navigation->View()->findChild<QQuickItem *>("transitionShield")->property("enabled").toBool();
        };
        // The push itself raises the shield, so the test waits for it to drop before checking what
        // HoldInput does.
        QTRY_VERIFY(!shielded());
        // Far above what the key and the click take, so that a loaded machine stays inside it.
        QStyleHints *hints = QGuiApplication::styleHints();
        // Style hints are process-wide, so the old interval is saved and put back later, so as not
        // to change later tests.
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(2000);

        // HoldInput raises the shield at once. Escape and a click on the back button must then
        // both be swallowed, leaving two pages.
        BoundTo<SecondViewModel>(m_navigation->Pages().last())->Navigation()->HoldInput();
        QVERIFY(shielded());
        QTest::keyClick(&m_window, Qt::Key_Escape);
        auto *button = m_navigation->View()->findChild<QQuickItem *>("backButton");
        QTest::mouseClick(&m_window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(m_navigation->Pages().size(), 2);

        // The shield drops after the 2000 ms interval; the 5000 ms timeout leaves a margin.
        QTRY_VERIFY_WITH_TIMEOUT(!shielded(), 5000);
        hints->setMouseDoubleClickInterval(interval);
        // With the shield down, Escape goes back again, which shows the held input was swallowed
        // rather than queued.
        QTest::keyClick(&m_window, Qt::Key_Escape);
        QTRY_COMPARE(m_navigation->Pages().size(), 1);
    }

    // The three keys that activate the focused back button, stored as int for the data table and
    // cast back to Qt::Key when used.
    void backButtonWorksFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }

    // One Tab from the stack's focus is expected to land on the back button. Each row's key must
    // then activate it and go back.
    void backButtonWorksFromTheKeyboard()
    {
        QFETCH(int, key);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        auto *button = m_navigation->View()->findChild<QQuickItem *>("backButton");
        QVERIFY(button);
        QTest::keyClick(&m_window, Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());

        QTest::keyClick(&m_window, Qt::Key(key));
        QTRY_COMPARE(m_navigation->Pages().size(), 1);

        // The button hid itself with the focus; Escape must still reach the stack.
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        QTest::keyClick(&m_window, Qt::Key_Escape);
        QTRY_COMPARE(m_navigation->Pages().size(), 1);
    }

    // A key held down runs its command once: its auto-repeat reaches no control, nor goes back.
    void autoRepeatRunsNoCommand()
    {
        // The test presses and releases keys with autorep set to true, the fifth QKeyEvent
        // argument, and sends them to the window directly, because QTest::keyClick only sends keys
        // that are not repeats. None of them may move the stack, Escape included.
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        auto *button = m_navigation->View()->findChild<QQuickItem *>("backButton");
        QTest::keyClick(&m_window, Qt::Key_Tab);
        QVERIFY(button->hasActiveFocus());

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QGuiApplication::sendEvent(&m_window, &press);
            QGuiApplication::sendEvent(&m_window, &release);
        }
        QCOMPARE(m_navigation->Pages().size(), 2);

        // A plain Return afterwards still goes back, which shows the focus stayed on the button
        // and only the repeats were ignored.
        QTest::keyClick(&m_window, Qt::Key_Return);
        QTRY_COMPARE(m_navigation->Pages().size(), 1);
    }

    // Neither Escape nor PopAsync leaves the root page. The log keeps only the root's first
    // appearance, with no "first-".
    void backOnTheRootPageDoesNothing()
    {
        QTest::keyClick(&m_window, Qt::Key_Escape);
        Testing::Await(m_navigation->PopAsync());
        QCOMPARE(m_navigation->Pages().size(), 1);
        QCOMPARE(LoggingViewModel::Log, QStringList{"first+"});
    }

    // The covered second page is removed while the third stays in front. Since the front never
    // changes, nothing is logged. After the removal, popping the third page goes straight back to
    // the first.
    void removingACoveredPageLeavesTheTopPageShown()
    {
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<ThirdViewModel>(), false));
        QQuickItem *third = m_navigation->Pages().last();
        QPointer<QQuickItem> second = m_navigation->Pages().at(1);
        LoggingViewModel::Log.clear();

        // The removal is asked through the third page's handle, but names the second page's view
        // model.
        Testing::Await(BoundTo<ThirdViewModel>(third)->Navigation()->RemoveAsync(BoundTo<SecondViewModel>(second)));
        QCOMPARE(m_navigation->Pages().size(), 2);
        QCOMPARE(m_navigation->Pages().last(), third);
        QVERIFY(third->isVisible());
        QCOMPARE(LoggingViewModel::Log, QStringList{});
        QTRY_VERIFY(second.isNull());

        Testing::Await(m_navigation->PopAsync());
        QCOMPARE(LoggingViewModel::Log, (QStringList{"third-", "first+"}));
    }

    // Two requests must fail when awaited, leaving the stack unchanged: a view model whose page
    // was never on the stack, and the root page, which cannot be removed.
    void removingWhatCannotBeRemovedFails()
    {
        SecondViewModel stranger;
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 Testing::Await(m_navigation->RemoveAsync(&stranger)));
        auto *root = BoundTo<FirstViewModel>(m_navigation->Pages().first());
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 Testing::Await(m_navigation->RemoveAsync(root)));
        QCOMPARE(m_navigation->Pages().size(), 1);
    }

    // A move still running when the stack goes ends its task right there: a task left waiting
    // would keep its frame, and those of whatever awaits it, for good.
    void movesStillRunningEndWithTheStack_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("push") << "push";
        QTest::newRow("back") << "pop";
        QTest::newRow("pop to the root") << "root";
        QTest::newRow("removal asked") << "remove";
        QTest::newRow("removal moving") << "removing";
    }

    void movesStillRunningEndWithTheStack()
    {
        QFETCH(QString, move);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        auto *second = BoundTo<SecondViewModel>(m_navigation->Pages().last());

        // A push called without a second argument is still running just after the call, unlike the
        // setup push. The other rows start the chosen way of taking the second page off.
        QCoro::Task<> task = move == "push" ? m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<ThirdViewModel>())
                                            : TakeOff(move, second);
        // For "removing", the test waits until the page has left Pages while its removal task
        // still runs, so the stack goes in the middle of the move.
        if (move == "removing")
            QTRY_COMPARE(m_navigation->Pages().size(), 1);
        QVERIFY(!task.isReady());

        // Destroying the stack must complete the pending task before reset returns.
        m_navigation.reset();
        QVERIFY(task.isReady());
    }

    // A control that loses the focus (disabled or hidden, say by the command it ran) hands it to
    // the next control on its page, never to the back control and never to nothing.
    void focusMovesOnFromAControlThatLosesIt_data()
    {
        // Each row names the control holding the focus, the property to change and its new value,
        // and the objectName expected to hold the focus afterwards. When the last control is
        // disabled, the focus wraps to "first".
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("disabled") << "second" << QByteArray("enabled") << QVariant(false) << "third";
        QTest::newRow("hidden") << "second" << QByteArray("visible") << QVariant(false) << "third";
        QTest::newRow("last one disabled") << "third" << QByteArray("enabled") << QVariant(false) << "first";
    }
    // The property is changed by name through setProperty. The check compares objectNames and uses
    // an empty string when no item has the active focus.
    void focusMovesOnFromAControlThatLosesIt()
    {
        QFETCH(QString, focused);
        QFETCH(QByteArray, change);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<FocusViewModel>(), false));
        QQuickItem *page = m_navigation->Pages().last();
        auto *control = page->findChild<QQuickItem *>(focused);
        QVERIFY(control);
        control->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(control->hasActiveFocus());

        control->setProperty(change, value);
        QTRY_COMPARE(m_window.activeFocusItem() ? m_window.activeFocusItem()->objectName() : QString(), expected);
    }

    // A control that loses the focus after a tap (a Send disabled while its send runs) hands it
    // on without moving the page under the finger; one reached by Tab has the page show where
    // the focus went.
    void focusMovesOnWithoutScrollingAfterATap_data()
    {
        QTest::addColumn<bool>("tapped");
        QTest::newRow("tapped") << true;
        QTest::newRow("reached by Tab") << false;
    }
    // The second control gets the focus either by a click at its centre or with a Tab focus
    // reason. Its scene position is then recorded before it is disabled. After a tap its position
    // must not move; after Tab, the third control must lie fully inside the page's scene
    // rectangle.
    void focusMovesOnWithoutScrollingAfterATap()
    {
        QFETCH(bool, tapped);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<FocusViewModel>(), false));
        QQuickItem *page = m_navigation->Pages().last();
        auto *second = page->findChild<QQuickItem *>(QStringLiteral("second"));
        auto *third = page->findChild<QQuickItem *>(QStringLiteral("third"));
        QVERIFY(second && third);
        if (tapped)
            QTest::mouseClick(&m_window, Qt::LeftButton, {},
                              second->mapToScene(QPointF(second->width() / 2, second->height() / 2)).toPoint());
        else
            second->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(second->hasActiveFocus());
        const QPointF tappedAt = second->mapToScene(QPointF(0, 0));

        second->setEnabled(false);

        QTRY_VERIFY(third->hasActiveFocus());
        if (tapped) {
            QCOMPARE(second->mapToScene(QPointF(0, 0)), tappedAt);
        } else {
            const QRectF shownPage = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
            QVERIFY(shownPage.contains(third->mapRectToScene(QRectF(0, 0, third->width(), third->height()))));
        }
    }

    // Back on a page, the focus is where the doctor left it; when that control can no longer
    // take it, on the next control of the page.
    void focusReturnsWhereItWasLeft_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("disabledMeanwhile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the second control") << "second" << false << "second";
        QTest::newRow("the last control, scrolled into view") << "third" << false << "third";
        QTest::newRow("a control disabled meanwhile") << "second" << true << "third";
        QTest::newRow("the last control disabled meanwhile") << "third" << true << "first";
    }
    // The focus is set on a FocusPage control, and a page pushed over it takes the focus away.
    // That control may then be disabled while covered. After the pop, the focus must come back to
    // the expected control, and that control must be fully visible inside the page.
    void focusReturnsWhereItWasLeft()
    {
        QFETCH(QString, focused);
        QFETCH(bool, disabledMeanwhile);
        QFETCH(QString, expected);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<FocusViewModel>(), false));
        QQuickItem *page = m_navigation->Pages().last();
        auto *control = page->findChild<QQuickItem *>(focused);
        QVERIFY(control);
        control->forceActiveFocus(Qt::TabFocusReason);
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<SecondViewModel>(), false));
        QVERIFY(!control->hasActiveFocus());
        if (disabledMeanwhile)
            control->setEnabled(false);

        Testing::Await(m_navigation->PopAsync(false));

        QTRY_COMPARE(m_window.activeFocusItem() ? m_window.activeFocusItem()->objectName() : QString(), expected);
        QQuickItem *shown = m_window.activeFocusItem();
        const QRectF shownPage = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
        QVERIFY(shownPage.contains(shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))));
    }

    // Tab scrolls the control it reaches into view, down the page and back up.
    void tabScrollsTheFocusedControlIntoView()
    {
        // The page's scene rectangle is taken once, and each control reached by Tab must lie
        // inside it.
        Testing::Await(m_navigation->PushAsync(Mvvm::ViewFactory::CreatePage<FocusViewModel>(), false));
        QQuickItem *page = m_navigation->Pages().last();
        const QRectF shownPage = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
        for (const char *name : {"second", "third", "first"}) {
            auto *control = page->findChild<QQuickItem *>(QLatin1String(name));
            // Past the last control Tab may stop at the back control first.
            for (int step = 0; step < 2 && !control->hasActiveFocus(); ++step)
                QTest::keyClick(&m_window, Qt::Key_Tab);
            QVERIFY2(control->hasActiveFocus(), name);
            const QRectF shown = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            QVERIFY2(shownPage.contains(shown), name);
        }
    }

private:
    /// The stack's own move `how` that takes `viewModel`'s page off: "pop" (back), "root" (back
    /// to the root page), anything else its removal.
    QCoro::Task<> TakeOff(const QString &how, Mvvm::ViewModelBase *viewModel)
    {
        // Returns the stack's task without awaiting it, so callers can either await it or keep it
        // pending.
        if (how == "pop")
            return m_navigation->PopAsync();
        if (how == "root")
            return m_navigation->PopToRootAsync();
        return m_navigation->RemoveAsync(viewModel);
    }

    // Members are destroyed in reverse order, so the engine declared first outlives the window and
    // the stack.
    QQmlEngine m_engine;
    QQuickWindow m_window;
    // Held by pointer so that init can build a new stack for each test and a test can drop it
    // early.
    std::unique_ptr<Mvvm::NavigationPage> m_navigation;
};

// Uses QTEST_MAIN rather than the GUI-less form, because the window and the QML engine need a GUI
// application.
QTEST_MAIN(TestNavigationPage)
#include "tst_navigationpage.moc"
