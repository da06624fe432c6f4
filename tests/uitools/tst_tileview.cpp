// SPDX-License-Identifier: MIT
#include "uitools/tileview.h"

#include <QAnimationDriver>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)

namespace {
// The animation clock under the test's control: time moves only when the test says so, a
// millisecond at a time. Events are processed at each step: animations start from the loop.
class ManualClock : public QAnimationDriver
{
public:
    void AdvanceTo(qint64 milliseconds)
    {
        while (m_now < milliseconds) {
            QCoreApplication::processEvents();
            ++m_now;
            ++m_sinceStart;
            advance();
        }
        QCoreApplication::processEvents();
    }

    // Qt's animation timer counts the driver's time from its start.
    void start() override
    {
        m_sinceStart = 0;
        QAnimationDriver::start();
    }
    qint64 elapsed() const override { return m_sinceStart; }

private:
    qint64 m_now = 0;
    qint64 m_sinceStart = 0;
};

struct Sample
{
    qint64 at;
    qreal frameOpacity;
    qreal tileScale;
};

// The press sequence on the animation clock, from the tap at 0 ms: dim, scale to 0.95 in
// 50 ms (cubic out), hold 250 ms, undim, hold 250 ms (a fade to where the frame already is),
// scale back in 50 ms (cubic in). Each step starts from the event loop, a millisecond or two
// after the one before, so scales are compared within 0.005; that still tells the easing
// curves apart (linear would give 0.99 at 10 ms and 0.975 at 575 ms).
const QList<Sample> PressSequence{
    {0, 0.5, 1.0},
    {10, 0.5, 1.0 - 0.05 * (1 - 0.8 * 0.8 * 0.8)},
    {60, 0.5, 0.95},
    {290, 0.5, 0.95},
    {310, 1.0, 0.95},
    {540, 1.0, 0.95},
    {575, 1.0, 0.95 + 0.05 * (0.5 * 0.5 * 0.5)},
    {610, 1.0, 1.0},
};
} // namespace

class TestTileView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(200, 200);
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport XLibraryTools\nItem {\n"
                          "  property alias tile: tile\n"
                          "  TileView { id: tile; width: 150; height: 150 }\n"
                          "  Binding { target: tile; property: \"Text\"; value: \"Patients\" }\n"
                          "}",
                          {});
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_root->setParentItem(m_window->contentItem());
        m_tile = qvariant_cast<XLibraryTools::TileView *>(m_root->property("tile"));
        m_frame = m_tile->findChild<QQuickItem *>("frame");
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_clock = std::make_unique<ManualClock>();
        m_clock->install();
    }

    void cleanup()
    {
        m_clock.reset();
        m_root.reset();
        m_window.reset();
    }

    void propertiesReachTheLayoutsElements()
    {
        auto *image = m_tile->findChild<QQuickItem *>("image");
        auto *label = m_tile->findChild<QQuickItem *>("label");
        QCOMPARE(label->property("text").toString(), QStringLiteral("Patients"));

        m_tile->SetImageFile(QStringLiteral("home.png"));
        QCOMPARE(image->property("source").toUrl().fileName(), QStringLiteral("home.png"));
        QVERIFY(image->property("source").toUrl().isLocalFile());
        m_tile->SetImageFile(QString());
        QCOMPARE(image->property("source").toUrl(), QUrl());

        QCOMPARE(m_tile->Padding(), 5.0);
    }

    void tapRunsCommandThenPlaysTheWholeSequence_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("runs");
        QTest::newRow("no command") << "none" << false;
        QTest::newRow("refusing command") << "refuses" << false;
        QTest::newRow("accepting command") << "accepts" << true;
    }

    void tapRunsCommandThenPlaysTheWholeSequence()
    {
        QFETCH(QString, command);
        QFETCH(bool, runs);
        QList<qreal> frameOpacityWhenRun;
        Mvvm::Command runner([&] { frameOpacityWhenRun.append(m_frame->opacity()); },
                             [&] { return command == "accepts"; });
        if (command != "none")
            m_tile->SetCommand(&runner);

        Tap();
        QCOMPARE(frameOpacityWhenRun, runs ? QList<qreal>{1.0} : QList<qreal>{});
        for (const Sample &sample : PressSequence) {
            m_clock->AdvanceTo(sample.at);
            QVERIFY2(qAbs(m_frame->opacity() - sample.frameOpacity) < 1e-9, qPrintable(QString::number(sample.at)));
            QVERIFY2(qAbs(m_tile->scale() - sample.tileScale) < 0.005,
                     qPrintable(QStringLiteral("%1 ms: %2").arg(sample.at).arg(m_tile->scale())));
        }
    }

    void secondQuickTapStartsAnOverlappingSequence()
    {
        int runs = 0;
        Mvvm::Command runner([&] { ++runs; });
        m_tile->SetCommand(&runner);
        Tap();
        m_clock->AdvanceTo(20);
        Tap();
        QCOMPARE(runs, 2);
        m_clock->AdvanceTo(25);
        QCOMPARE(m_frame->opacity(), 0.5);
        QVERIFY(m_tile->scale() < 1.0);
        // A scale or fade started on the tile stops the one the other sequence runs there, and
        // the stopped step counts as done: the first sequence goes on at once, a step ahead,
        // and is back at full size at about 370 ms. The second one then plays its remaining
        // steps out on a tile at rest, up to 620 ms.
        for (const qint64 at : {400, 630}) {
            m_clock->AdvanceTo(at);
            QCOMPARE(m_tile->scale(), 1.0);
            QCOMPARE(m_frame->opacity(), 1.0);
        }
    }

private:
    void Tap()
    {
        const QPointF centre = m_tile->mapToScene(QPointF(m_tile->width() / 2, m_tile->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    std::unique_ptr<ManualClock> m_clock;
    XLibraryTools::TileView *m_tile = nullptr;
    QQuickItem *m_frame = nullptr;
};

QTEST_MAIN(TestTileView)
#include "tst_tileview.moc"
