// SPDX-License-Identifier: MIT
// The app's timed effects as a doctor sees them: the app's window on a real display server
// (CTest starts it under Xvfb, once per Qt Quick render loop), timed by the wall clock. Sign
// in (a page push), tap the home screen's current-patient tile while the server names no
// current patient (a press animation and a toast), dismiss the next such toast with a tap once
// it can be (which reaches nothing under it), then go back (a page pop).
#include "core/applicationcontext.h"
#include "platform/toast/toastmodel.h"
#include "tests/support/appwindowfixture.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

namespace {
// Polls the window's state while its event loop runs; returns the milliseconds until `done`
// held, or -1 when it did not within `limit`.
qint64 MillisecondsUntil(const std::function<bool()> &done, qint64 limit, const QElapsedTimer &clock)
{
    while (clock.elapsed() <= limit) {
        if (done())
            return clock.elapsed();
        QTest::qWait(2);
    }
    return -1;
}

void CollectNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name)
            found.append(child);
        CollectNamed(child, name, found);
    }
}
} // namespace

class TestWindowTimings : public QObject
{
    Q_OBJECT

    AppWindowFixture m_app;

    QQuickWindow *Window() const { return m_app.Window(); }
    Mvvm::NavigationPage *Stack() const { return m_app.Stack(); }
    QQuickItem *TopPage() const { return m_app.TopPage(); }
    QQuickItem *Find(const char *name) const { return m_app.Find(name); }
    int ToastCount() const
    {
        QList<QQuickItem *> toasts;
        CollectNamed(Window()->contentItem(), QStringLiteral("toast"), toasts);
        return int(toasts.size());
    }
    // A page is done arriving when the stack has settled with it on top, fully in view, and
    // takes taps.
    bool Settled(QQuickItem *page) const
    {
        return !m_app.StackBusy() && page->isVisible() && page->x() == 0 && page->opacity() == 1.0
            && !QoAppMobile::Core::ApplicationContext::Instance().IsNavigating();
    }
    void Click(QQuickItem *item) const { m_app.Click(item); }
    void Type(const char *text) const { m_app.Type(text); }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        qInfo("Render loop: %s", qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP", QStringLiteral("default"))));
        QVERIFY(m_app.Launch());
    }

    void signInPushesTheHomePage()
    {
        QTRY_VERIFY(Find("userName") && Find("userName")->isVisible());
        Click(Find("userName"));
        Type("doctor");
        QTest::keyClick(Window(), Qt::Key_Tab);
        Type("demo1234");
        QTest::keyClick(Window(), Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(Stack()->Pages().size(), 2, 10000);
        QElapsedTimer clock;
        clock.start();
        QQuickItem *home = TopPage();
        const qint64 settled = MillisecondsUntil([&] { return Settled(home); }, 3000, clock);
        qInfo("Push settled after %lld ms", settled);
        QVERIFY(settled >= 0);
        QTRY_VERIFY(!Find("greeting")->property("text").toString().trimmed().isEmpty());
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().IsNavigating());
    }

    void tappedTileComesBackToRestAndItsToastLeaves()
    {
        m_app.server.Switches().Set("/api/currentpatient", {.body = "null"});
        // The home page's tiles come from a Repeater: they are found through the item tree.
        QList<QQuickItem *> tiles;
        CollectNamed(TopPage(), QStringLiteral("currentpatient"), tiles);
        QCOMPARE(tiles.size(), 1);
        QQuickItem *tile = tiles.first();
        auto *frame = tile->findChild<QQuickItem *>(QStringLiteral("frame"));
        QVERIFY(frame);
        QCOMPARE(ToastCount(), 0);

        QElapsedTimer clock;
        clock.start();
        Click(tile);
        QCOMPARE(frame->opacity(), 0.5);
        qint64 toastShown = -1;
        const qint64 atRest = MillisecondsUntil(
            [&] {
                if (toastShown < 0 && ToastCount() > 0)
                    toastShown = clock.elapsed();
                return frame->opacity() == 1.0 && tile->scale() == 1.0;
            },
            3000, clock);
        qInfo("Tile back at rest after %lld ms", atRest);
        // The press holds the tile down for 600 ms of animation time. The threaded render loop
        // counts that time in frames of a 60 Hz display, which Xvfb shows up to twice as fast.
        QVERIFY2(atRest >= 250 && atRest <= 1000, qPrintable(QString::number(atRest)));

        if (toastShown < 0)
            toastShown = MillisecondsUntil([&] { return ToastCount() > 0; }, 5000, clock);
        QVERIFY(toastShown >= 0);
        const qint64 toastGone = MillisecondsUntil([&] { return ToastCount() == 0; }, toastShown + 8000, clock);
        qInfo("Toast shown for %lld ms", toastGone - toastShown);
        QVERIFY2(toastGone >= 0, "The toast never left");
        // Qt's coarse timers keep to 5 %; polling the window adds a few milliseconds.
        QVERIFY2(toastGone - toastShown >= 3700 && toastGone - toastShown <= 4700,
                 qPrintable(QString::number(toastGone - toastShown)));
        QCOMPARE(Stack()->Pages().size(), 2);
        m_app.server.Switches().Clear();
    }

    // A toast lies over the page, which does not move; a tap on the toast takes it away before
    // its time and reaches no control under it.
    void aTapDismissesAToastAndNothingUnderIt()
    {
        m_app.server.Switches().Set("/api/currentpatient", {.body = "null"});
        QList<QQuickItem *> tiles;
        CollectNamed(TopPage(), QStringLiteral("currentpatient"), tiles);
        QCOMPARE(tiles.size(), 1);
        QQuickItem *tile = tiles.first();
        const QPointF tileAt = tile->mapToScene(QPointF());
        auto *frame = tile->findChild<QQuickItem *>(QStringLiteral("frame"));
        QVERIFY(frame);
        Click(tile);
        QTRY_COMPARE(ToastCount(), 1);
        // Back from the press, which dims the frame at once and scales the tile from its next
        // frame on: a slow window can show the toast before the tile has even begun to shrink.
        QTRY_VERIFY(frame->opacity() == 1.0 && tile->scale() == 1.0);
        QCOMPARE(tile->mapToScene(QPointF()), tileAt);
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().IsNavigating());
        QList<QQuickItem *> toasts;
        CollectNamed(Window()->contentItem(), QStringLiteral("toast"), toasts);
        const qsizetype depth = Stack()->Pages().size();
        const int requests = int(m_app.server.Journal().Requests().size());
        // A tap within a double click's interval of its coming does not dismiss it.
        QTRY_VERIFY(toasts.first()->property("dismissable").toBool());

        // The column places a new toast when the window next polishes, which a slow frame
        // (the sanitizer build) delays: a tap before that lands below the window.
        QTRY_VERIFY(toasts.first()->mapRectToScene(toasts.first()->boundingRect()).bottom() <= Window()->height());
        Click(toasts.first());
        // Gone at the tap, not at the end of its display time.
        QCOMPARE(Toast::ToastModel::Instance()->rowCount(), 0);
        QTRY_COMPARE(ToastCount(), 0);
        QCOMPARE(tile->mapToScene(QPointF()), tileAt);
        // Time for a tap that went through to show, had one done so.
        QTest::qWait(300);
        QCOMPARE(Stack()->Pages().size(), depth);
        QCOMPARE(int(m_app.server.Journal().Requests().size()), requests);
        m_app.server.Switches().Clear();
    }

    void backPopsTheHomePage()
    {
        QPointer<QQuickItem> home = TopPage();
        QQuickItem *login = Stack()->Pages().first();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(Window(), Qt::Key_Escape);
        const qint64 settled = MillisecondsUntil([&] { return Stack()->Pages().size() == 1 && Settled(login); }, 3000, clock);
        qInfo("Pop settled after %lld ms", settled);
        QVERIFY(settled >= 0);
        QTRY_VERIFY(!home);
    }

    void cleanupTestCase() { m_app.Close(); }
};

QTEST_MAIN(TestWindowTimings)
#include "tst_windowtimings.moc"
