// SPDX-License-Identifier: MIT
#include "platform/toast/notifier.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtQuickTest/quicktest.h>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Imports the statically linked Toast QML module, so that the `import Toast` in initTestCase
// resolves.
Q_IMPORT_QML_PLUGIN(ToastPlugin)

using namespace std::chrono_literals;
using Toast::ToastKind;
using Toast::ToastModel;

class TestToastOverlay : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine m_engine;
    // Found by objectName in initTestCase; the engine's root object owns these items.
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_overlay = nullptr;
    // What the page under the toasts shows.
    QQuickItem *m_page = nullptr;
    // Read when the fixture is constructed, so cleanup can restore the interval that
    // aTapRightAfterItCameDismissesNothing changes.
    const int m_doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();

    // Lays `layout` (QML) on the page.
    void Show(const QByteArray &layout)
    {
        QQmlComponent component(&m_engine);
        // The imports are put in front, so each layout string in the data tables can use QtQuick
        // items and Controls such as Button and TextField without its own import lines.
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + layout, QUrl());
        auto *content = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(content, qPrintable(component.errorString()));
        // The created item gets only a visual parent; cleanup deletes every child item of the page
        // after each test.
        content->setParentItem(m_page);
    }

    // The toasts, laid out and drawn, once `count` of them show or the wait is over: the
    // caller compares how many there are.
    QList<QQuickItem *> ShownToasts(qsizetype count)
    {
        // The wait's result is dropped: a timeout is not treated as a failure here, because the
        // caller's size comparison reports it.
        static_cast<void>(QTest::qWaitFor([&] { return Toasts().size() == count; }));
        // Waiting for polish lets the column lay the toasts out, so the positions read afterwards
        // are the laid-out ones.
        QQuickTest::qWaitForPolish(m_window);
        return Toasts();
    }

    // Mapped to scene coordinates because QTest clicks are given in window coordinates.
    QPoint Centre(QQuickItem *item) const { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    // Delegates are found through the visual item tree: the Repeater does not parent them as QObjects.
    static void CollectToasts(QQuickItem *item, QList<QQuickItem *> &toasts)
    {
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            // Matches the objectName the toast delegate carries; the search still recurses into a
            // matching item.
            if (child->objectName() == QLatin1String("toast"))
                toasts << child;
            CollectToasts(child, toasts);
        }
    }

    QList<QQuickItem *> Toasts() const
    {
        QList<QQuickItem *> toasts;
        CollectToasts(m_overlay, toasts);
        // Sorted by y, so index order is top-to-bottom order; Stacked and the per-index checks in
        // the tests rely on this.
        std::sort(toasts.begin(), toasts.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        return toasts;
    }

    // Each toast below the one before it, none overlapping (the column lays out when polished).
    bool Stacked() const
    {
        const auto toasts = Toasts();
        for (int i = 1; i < toasts.size(); ++i) {
            // A toast whose top lies above the previous toast's bottom edge overlaps it; edges
            // that touch count as stacked.
            if (toasts[i]->y() < toasts[i - 1]->y() + toasts[i - 1]->height())
                return false;
        }
        return true;
    }

    // Scene coordinates let placements be compared with the window height and with the overlay's
    // 56-pixel top margin.
    static QRectF SceneRect(const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

    static QString ChildText(QQuickItem *toast, const char *name)
    {
        // Reads the text property of a named item inside the toast delegate, such as toastTitle or
        // toastMessage.
        return toast->findChild<QQuickItem *>(QLatin1String(name))->property("text").toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The module lives in the resources under :/Toast; Qt 6.4 does not search qrc:/ by itself.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        // The overlay fills the window below a 56-pixel margin and is told to avoid `page`, the
        // item whose content decides where the toasts stand.
        m_engine.loadData(R"(
            import QtQuick
            import QtQuick.Window
            import Toast
            Window {
                width: 360; height: 640; visible: true
                Item { id: page; objectName: "page"; anchors.fill: parent }
                // Below a navigation bar, as in the app's window.
                ToastOverlay { objectName: "overlay"; avoid: page; anchors.fill: parent; anchors.topMargin: 56 }
            }
        )");
        QCOMPARE(m_engine.rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
        m_overlay = m_window->findChild<QQuickItem *>(QStringLiteral("overlay"));
        m_page = m_window->findChild<QQuickItem *>(QStringLiteral("page"));
        QVERIFY(m_overlay && m_page);
        // The window must be exposed before layouts are polished or clicks are delivered.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup()
    {
        // childItems returns a list, so deleting each item while looping over it leaves the loop
        // intact.
        for (QQuickItem *content : m_page->childItems())
            delete content;
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_doubleClickInterval);
        for (QQuickItem *toast : Toasts())
            ToastModel::Instance()->Remove(toast->property("toastId").toULongLong());
        // Retried because a delegate can outlive the removal of its row for a while.
        QTRY_COMPARE(Toasts().size(), 0);
    }

    void showsToastAndRemovesIt()
    {
        Toast::Notifier notifier;
        // 50ms is how long the toast stays; the returned task is what the test waits on further
        // down.
        auto toast = notifier.Notify(ToastKind::Error, QStringLiteral("Error"), QStringLiteral("Sending failed."), 50ms, nullptr);
        // Delegates are made as the row arrives, long before the toast's time is up.
        QCOMPARE(Toasts().size(), 1);
        QCOMPARE(ChildText(Toasts().first(), "toastTitle"), QStringLiteral("Error"));
        QCOMPARE(ChildText(Toasts().first(), "toastMessage"), QStringLiteral("Sending failed."));

        // waitFor runs the event loop until the task finishes; the count is then polled, not
        // compared once.
        QCoro::waitFor(std::move(toast));
        QTRY_COMPARE(Toasts().size(), 0);
    }

    void toastWithoutTitleShowsMessageOnly()
    {
        ToastModel *model = ToastModel::Instance();
        const quint64 id = model->Add(ToastKind::Information, QString(), QStringLiteral("No entries for today."));
        QCOMPARE(Toasts().size(), 1);
        // A null title leaves the title item invisible while the message still shows.
        QVERIFY(!Toasts().first()->findChild<QQuickItem *>(QStringLiteral("toastTitle"))->isVisible());
        QCOMPARE(ChildText(Toasts().first(), "toastMessage"), QStringLiteral("No entries for today."));
        model->Remove(id);
        QTRY_COMPARE(Toasts().size(), 0);
    }

    void stacksOneColourPerKind()
    {
        ToastModel *model = ToastModel::Instance();
        QList<quint64> ids;
        for (ToastKind kind : {ToastKind::Information, ToastKind::Success, ToastKind::Error, ToastKind::Warning})
            ids << model->Add(kind, QStringLiteral("title %1").arg(int(kind)), QStringLiteral("message"));
        QCOMPARE(Toasts().size(), 4);
        // Retried until the column has laid the toasts out; Toasts() counts delegates as soon as
        // their rows exist.
        QTRY_VERIFY(Stacked());

        const auto toasts = Toasts();
        QSet<QRgb> colours;
        for (int i = 0; i < toasts.size(); ++i) {
            QCOMPARE(ChildText(toasts[i], "toastTitle"), QStringLiteral("title %1").arg(i));
            colours << toasts[i]->property("color").value<QColor>().rgb();
        }
        // Four distinct colours means each kind is drawn in a colour of its own.
        QCOMPARE(colours.size(), 4);

        for (quint64 id : ids)
            model->Remove(id);
        QTRY_COMPARE(Toasts().size(), 0);
    }

    // The toasts stand at the top of the overlay, where pages show what they are about,
    // unless they would cover a control there: then at the bottom.
    void standWhereTheyCoverNoControl_data()
    {
        // In each row, layout is the page content and atTop says where the toast is expected: 8
        // pixels below the overlay's top, or 8 pixels above the window's bottom.
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("atTop");
        QTest::newRow("an empty page") << QByteArray("Item {}") << true;
        // Text and a picture under the bar are not controls, so the top stays free.
        QTest::newRow("texts and a picture under the bar")
            << QByteArray("Column { y: 60; Text { text: \"Ada Lovelace\"; font.pixelSize: 22 } Rectangle { width: 300; height: 200 } }")
            << true;
        // A control at the top sends the toast to the bottom.
        QTest::newRow("a button under the bar") << QByteArray("Button { y: 70; width: 100; height: 48 }") << false;
        // A control at the bottom matters only if the toast would go there; the top is free here.
        QTest::newRow("a field at the bottom") << QByteArray("TextField { y: 580; width: 300; height: 48 }") << true;
        // With controls at both ends, the bottom is the expected place.
        QTest::newRow("buttons at the top and at the bottom")
            << QByteArray("Item { Button { y: 70; height: 48 } Button { y: 580; height: 48 } }") << false;
        // Controls inside an invisible item do not count.
        QTest::newRow("a button on a hidden page") << QByteArray("Item { visible: false; Button { y: 70; height: 48 } }") << true;
        // The button maps to scene y 200 + 170 - 300 = 70, which is under the bar, but it lies
        // above the clipped viewport, so it must not count.
        QTest::newRow("a button scrolled out of view")
            << QByteArray("Flickable { y: 200; width: 360; height: 300; contentHeight: 1000; contentY: 300; clip: true\n"
                          "  Button { y: 170; height: 48 } }")
            << true;
        // Rows that take tab focus count as controls. The next row shows that the ListView alone,
        // though it also takes tab focus, does not.
        QTest::newRow("a list's rows under the bar")
            << QByteArray("ListView { y: 56; width: 360; height: 584; activeFocusOnTab: true; model: 12\n"
                          "  delegate: Rectangle { width: 360; height: 56; activeFocusOnTab: true } }")
            << false;
        QTest::newRow("a list without rows") << QByteArray("ListView { y: 56; width: 360; height: 584; activeFocusOnTab: true }")
                                             << true;
    }
    void standWhereTheyCoverNoControl()
    {
        QFETCH(QByteArray, layout);
        QFETCH(bool, atTop);
        Show(layout);
        // The page is polished before the toast arrives, so placement sees the page's laid-out
        // geometry.
        QVERIFY(QQuickTest::qWaitForPolish(m_window));

        ToastModel::Instance()->Add(ToastKind::Error, QStringLiteral("Error"), QStringLiteral("Sending failed."));

        const auto toasts = ShownToasts(1);
        QCOMPARE(toasts.size(), 1);
        const QRectF toast = SceneRect(toasts.first());
        // 64 is the 56-pixel top margin plus 8; at the bottom, 8 pixels stay free, giving 640 - 8
        // = 632 in this 640-pixel window.
        if (atTop)
            QCOMPARE(toast.top(), 56 + 8);
        else
            QCOMPARE(toast.bottom(), m_window->height() - 8);
    }

    // Once shown, toasts stay where they are while the page changes under them, also when
    // more come; the next toast, once all have gone, is placed anew.
    void stayWhereTheyAreWhileAnyShows()
    {
        ToastModel *model = ToastModel::Instance();
        const quint64 first = model->Add(ToastKind::Information, QStringLiteral("first"), QStringLiteral("message"));
        const auto shown = ShownToasts(1);
        QCOMPARE(shown.size(), 1);
        const QRectF firstPlace = SceneRect(shown.first());
        // On an empty page the first toast stands at the top.
        QCOMPARE(firstPlace.top(), 56 + 8);

        // This button alone would send a new toast to the bottom, yet the second toast joins the
        // first at the top.
        Show("Button { y: 70; height: 48 }");
        const quint64 second = model->Add(ToastKind::Error, QStringLiteral("second"), QStringLiteral("message"));
        const auto toasts = ShownToasts(2);
        QCOMPARE(toasts.size(), 2);
        QCOMPARE(SceneRect(toasts[0]), firstPlace);
        // The second toast stands below the first, so the first toast keeps its place.
        QVERIFY(toasts[1]->mapToScene(QPointF()).y() > firstPlace.bottom());

        model->Remove(first);
        model->Remove(second);
        QTRY_COMPARE(Toasts().size(), 0);
        model->Add(ToastKind::Information, QStringLiteral("third"), QStringLiteral("message"));
        const auto third = ShownToasts(1);
        QCOMPARE(third.size(), 1);
        // Once all toasts are gone, placement looks at the page again, and the button now sends
        // the third toast to the bottom.
        QCOMPARE(SceneRect(third.first()).bottom(), m_window->height() - 8);
    }

    // A tap on a toast dismisses it, but not one within a double click's interval of its
    // coming: that is the second tap of the double tap that raised it.
    void aTapRightAfterItCameDismissesNothing()
    {
        // Long enough that the tap below comes within it, however slow the machine.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(60000);
        ToastModel::Instance()->Add(ToastKind::Success, QStringLiteral("Done"), QStringLiteral("Sent."));
        const auto toasts = ShownToasts(1);
        QCOMPARE(toasts.size(), 1);
        QQuickItem *toast = toasts.first();
        // dismissable is false while the toast is still within the double-click interval of its
        // arrival.
        QVERIFY(!toast->property("dismissable").toBool());

        QTest::mouseClick(m_window, Qt::LeftButton, {}, Centre(toast));
        // One row left means the tap dismissed nothing.
        QCOMPARE(ToastModel::Instance()->rowCount(), 1);

        // A 1ms interval lets the toast become dismissable almost at once.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
        QTRY_VERIFY(toast->property("dismissable").toBool());
        QTest::mouseClick(m_window, Qt::LeftButton, {}, Centre(toast));
        QCOMPARE(ToastModel::Instance()->rowCount(), 0);
    }
};

QTEST_MAIN(TestToastOverlay)
#include "tst_toastoverlay.moc"
