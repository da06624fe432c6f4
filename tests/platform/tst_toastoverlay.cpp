// SPDX-License-Identifier: MIT
#include "platform/toast/notifier.h"

#include <QCoro/QCoroTask>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ToastPlugin)

using namespace std::chrono_literals;
using Toast::ToastKind;
using Toast::ToastModel;

class TestToastOverlay : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine m_engine;
    QQuickItem *m_overlay = nullptr;

    // Delegates are found through the visual item tree: the Repeater does not parent them as QObjects.
    static void CollectToasts(QQuickItem *item, QList<QQuickItem *> &toasts)
    {
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (child->objectName() == QLatin1String("toast"))
                toasts << child;
            CollectToasts(child, toasts);
        }
    }

    QList<QQuickItem *> Toasts() const
    {
        QList<QQuickItem *> toasts;
        CollectToasts(m_overlay, toasts);
        std::sort(toasts.begin(), toasts.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        return toasts;
    }

    // Each toast below the one before it, none overlapping (the column lays out when polished).
    bool Stacked() const
    {
        const auto toasts = Toasts();
        for (int i = 1; i < toasts.size(); ++i) {
            if (toasts[i]->y() < toasts[i - 1]->y() + toasts[i - 1]->height())
                return false;
        }
        return true;
    }

    static QString ChildText(QQuickItem *toast, const char *name)
    {
        return toast->findChild<QQuickItem *>(QLatin1String(name))->property("text").toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The module lives in the resources under :/Toast; Qt 6.4 does not search qrc:/ by itself.
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        m_engine.loadData(R"(
            import QtQuick
            import QtQuick.Window
            import Toast
            Window {
                width: 360; height: 640; visible: true
                ToastOverlay { objectName: "overlay"; anchors.fill: parent }
            }
        )");
        QCOMPARE(m_engine.rootObjects().size(), 1);
        m_overlay = m_engine.rootObjects().first()->findChild<QQuickItem *>(QStringLiteral("overlay"));
        QVERIFY(m_overlay);
    }

    void showsToastAndRemovesIt()
    {
        Toast::Notifier notifier;
        auto toast = notifier.Notify(ToastKind::Error, QStringLiteral("Error"), QStringLiteral("Sending failed."), 50ms, nullptr);
        // Delegates are made as the row arrives, long before the toast's time is up.
        QCOMPARE(Toasts().size(), 1);
        QCOMPARE(ChildText(Toasts().first(), "toastTitle"), QStringLiteral("Error"));
        QCOMPARE(ChildText(Toasts().first(), "toastMessage"), QStringLiteral("Sending failed."));

        QCoro::waitFor(std::move(toast));
        QTRY_COMPARE(Toasts().size(), 0);
    }

    void toastWithoutTitleShowsMessageOnly()
    {
        ToastModel *model = ToastModel::Instance();
        const quint64 id = model->Add(ToastKind::Information, QString(), QStringLiteral("No entries for today."));
        QCOMPARE(Toasts().size(), 1);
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
        QTRY_VERIFY(Stacked());

        const auto toasts = Toasts();
        QSet<QRgb> colours;
        for (int i = 0; i < toasts.size(); ++i) {
            QCOMPARE(ChildText(toasts[i], "toastTitle"), QStringLiteral("title %1").arg(i));
            colours << toasts[i]->property("color").value<QColor>().rgb();
        }
        QCOMPARE(colours.size(), 4);

        for (quint64 id : ids)
            model->Remove(id);
        QTRY_COMPARE(Toasts().size(), 0);
    }
};

QTEST_MAIN(TestToastOverlay)
#include "tst_toastoverlay.moc"
