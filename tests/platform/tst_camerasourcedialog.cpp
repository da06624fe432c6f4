// SPDX-License-Identifier: MIT
#include "platform/camera/dialogsourcepicker.h"
#include "platform/camera/framesource.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using Camera::DialogSourcePicker;
using Camera::FrameSource;

// Drives Qt's own (non-native) file dialog the way a user does: by clicking its items.
class TestCameraSourceDialog : public QObject
{
    Q_OBJECT

    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;

    static QQuickItem *FindShown(QQuickItem *item, const QString &text)
    {
        if (item->isVisible() && item->property("text").toString() == text)
            return item;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = FindShown(child, text))
                return found;
        }
        return nullptr;
    }

    // The dialog is a popup in the window's overlay, beside (not inside) the content item.
    QQuickItem *Shown(const QString &text) const
    {
        QQuickItem *root = m_window->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        return FindShown(root, text);
    }

    void Click(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

    QObject *Dialog() const { return m_window->findChild<QObject *>(QLatin1String(DialogSourcePicker::DialogName)); }

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv(FrameSource::SourceVariable);
        m_engine.loadData(R"(
            import QtQuick
            import QtQuick.Window
            Window { width: 640; height: 480; visible: true }
        )");
        QCOMPARE(m_engine.rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        DialogSourcePicker::Install(&m_engine, m_window);
    }

    void cleanupTestCase() { FrameSource::SetSourcePicker(nullptr); }

    // The user closes the dialog with one of its buttons, with or without a file chosen.
    void answersWithChosenFileOrCancel_data()
    {
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("picked");
        QTest::newRow("file chosen, opened") << true << QStringLiteral("Open") << true;
        QTest::newRow("file chosen, cancelled") << true << QStringLiteral("Cancel") << false;
        QTest::newRow("nothing chosen, cancelled") << false << QStringLiteral("Cancel") << false;
    }

    void answersWithChosenFileOrCancel()
    {
        QFETCH(bool, chooseFile);
        QFETCH(QString, button);
        QFETCH(bool, picked);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frame.png"));
        QVERIFY(QImage(16, 16, QImage::Format_RGB32).save(path));

        QCoro::Task<QString> source = FrameSource::ChooseSource();
        QTRY_VERIFY(Dialog() && Dialog()->property("visible").toBool());
        Dialog()->setProperty("currentFolder", QUrl::fromLocalFile(dir.path()));
        QTRY_VERIFY(Shown(QStringLiteral("frame.png")));
        if (chooseFile)
            Click(Shown(QStringLiteral("frame.png")));
        Click(Shown(button));

        const QString answer = QCoro::waitFor(std::move(source));
        QCOMPARE(answer, picked ? path : QString());
        QCOMPARE(answer.isNull(), !picked);
        // Each pick makes its own dialog and leaves none behind.
        QTRY_VERIFY(!Dialog());
    }
};

QTEST_MAIN(TestCameraSourceDialog)
#include "tst_camerasourcedialog.moc"
