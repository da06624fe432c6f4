// SPDX-License-Identifier: MIT
// Keys as the app's window on a real display server receives them (CTest starts it under
// Xvfb, once per Qt Quick render loop). Enter pressed again while a slow search runs opens one
// patient file and acts on nothing there; a held Enter (its auto-repeat) runs one command, not
// the command of every page it opens; a key pressed while a page moves acts on no page; and a
// key held down acts once however its repeats come: Return on Record/Stop records or stops
// once, Escape leaves one page.
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyleHints>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::DictationViewModel;

namespace {
// The pause between two Enters, as doctors press them.
constexpr int PressGapMs = 200;
// The display server's auto-repeat rate.
constexpr int RepeatGapMs = 33;
// X11's default delay before a held key's first repeat.
constexpr int FirstRepeatMs = 660;

// How the display server's repeats of a held key reach the window.
enum class Repeat {
    Flagged,     // a release and a press, both flagged as the key's repeat
    Unflagged,   // a release and a press of the same moment, unflagged: X11 on a busy machine
    PressesOnly, // presses alone, unflagged
};
} // namespace
Q_DECLARE_METATYPE(Repeat)

class TestHeldKeys : public QObject
{
    Q_OBJECT

    AppWindowFixture m_app;

    Mvvm::NavigationPage *Stack() const { return m_app.Stack(); }
    Mvvm::ViewModelBase *TopViewModel() const { return Mvvm::ViewFactory::BindingContext(m_app.TopPage()); }
    bool Settled() const { return !m_app.StackBusy() && !ApplicationContext::Instance().IsNavigating(); }

    // The top page's view model class once the stack has settled, in one value to wait for.
    QString SettledTop() const { return Settled() ? QString::fromLatin1(TopViewModel()->metaObject()->className()) : QString(); }

    // Waits until the stack has settled on a `ViewModel` page, `depth` pages deep.
    template <class ViewModel>
    void ExpectTop(qsizetype depth)
    {
        const QString name = QString::fromLatin1(ViewModel::staticMetaObject.className());
        QTRY_COMPARE_WITH_TIMEOUT(SettledTop(), name, 15000);
        // Whatever a further key started has had its time: a read and a push.
        QTest::qWait(1500);
        QTRY_COMPARE(SettledTop(), name);
        QCOMPARE(Stack()->Pages().size(), depth);
    }

    // The display server's auto-repeat of Enter held down, for `repeatMs`.
    void RepeatEnter(int repeatMs)
    {
        for (int elapsed = 0; elapsed < repeatMs; elapsed += RepeatGapMs) {
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QGuiApplication::sendEvent(m_app.Window(), &release);
            QGuiApplication::sendEvent(m_app.Window(), &press);
            QTest::qWait(RepeatGapMs);
        }
    }

    // `key` held down for `holdMs`, as the display server delivers it: the press, from the
    // first repeat's delay on a repeat in the way `repeat` says, and the release. Each event
    // carries the time it is sent at (a release and a press of one repeat share it).
    void HoldKey(Qt::Key key, const QString &text, Repeat repeat, int holdMs)
    {
        const auto send = [&](QEvent::Type type, bool autoRepeat, qint64 time) {
            QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
            event.setTimestamp(quint64(time));
            QGuiApplication::sendEvent(m_app.Window(), &event);
        };
        QElapsedTimer held;
        held.start();
        send(QEvent::KeyPress, false, QDateTime::currentMSecsSinceEpoch());
        QTest::qWait(FirstRepeatMs);
        while (held.elapsed() < holdMs) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (repeat != Repeat::PressesOnly)
                send(QEvent::KeyRelease, repeat == Repeat::Flagged, now);
            send(QEvent::KeyPress, repeat == Repeat::Flagged, now);
            QTest::qWait(RepeatGapMs);
        }
        send(QEvent::KeyRelease, false, QDateTime::currentMSecsSinceEpoch());
    }

    static QList<std::pair<const char *, Repeat>> RepeatKinds()
    {
        return {{"repeats flagged", Repeat::Flagged},
                {"repeats unflagged, release and press of one moment", Repeat::Unflagged},
                {"repeats as presses alone", Repeat::PressesOnly}};
    }

    DictationViewModel *TopDictation() const { return qobject_cast<DictationViewModel *>(TopViewModel()); }

    // Leaves the dictation recording (or not), past the moment a second tap of a double tap
    // on Record/Stop could come.
    static void SetRecording(DictationViewModel &dictation, bool recording)
    {
        if (dictation.IsRecording() != recording)
            dictation.ToggleRecording();
        QTRY_COMPARE(dictation.IsRecording(), recording);
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // A recording started by a stray key would capture silence, and show as one.
        qputenv("TORNEL_CAPTURE_DEVICE", "null");
        qputenv("TORNEL_PLAYBACK_DEVICE", "null");
        QVERIFY(m_app.Launch());
        QTRY_VERIFY(m_app.Find("userName") && m_app.Find("userName")->isVisible());
        m_app.Click(m_app.Find("userName"));
        m_app.Type("doctor");
        QTest::keyClick(m_app.Window(), Qt::Key_Tab);
        m_app.Type("demo1234");
        QTest::keyClick(m_app.Window(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(Stack()->Pages().size() == 2 && Settled(), 10000);
        QTRY_VERIFY(FindItem(m_app.TopPage(), QStringLiteral("search")));
        ClickItem(m_app.Window(), FindItem(m_app.TopPage(), QStringLiteral("search")));
        ExpectTop<QoAppMobile::iOS::PatientSearchViewModel>(3);
    }

    // Three Enters while the server takes its time: one lookup, one patient file, and the
    // later Enters do not reach the file's first control (the dictation).
    void enterAgainDuringASlowSearch()
    {
        QTRY_VERIFY(m_app.Window()->activeFocusItem()
                    && m_app.Window()->activeFocusItem()->objectName() == u"patientIdentifier");
        m_app.Type("P-0001");
        m_app.server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(2000)});
        m_app.server.Journal().Clear();

        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(m_app.Window(), Qt::Key_Return);
            QTest::qWait(PressGapMs);
        }

        ExpectTop<QoAppMobile::iOS::PatientFileViewModel>(4);
        qsizetype lookups = 0;
        for (const auto &request : m_app.server.Journal().Requests())
            lookups += QString::fromStdString(request.path).startsWith(u"/api/patients/") ? 1 : 0;
        QCOMPARE(lookups, 1);
        m_app.server.Switches().Clear();
    }

    // Enter held on the patient file's dictation control: the dictation opens, and the key's
    // auto-repeat neither opens anything more nor toggles the recording.
    void heldEnterRunsOneCommand()
    {
        QTRY_VERIFY(m_app.Window()->activeFocusItem()
                    && m_app.Window()->activeFocusItem()->objectName() == u"dictationButton");

        QTest::keyPress(m_app.Window(), Qt::Key_Return);
        // Held over the page move and on.
        RepeatEnter(1500);
        QTRY_COMPARE_WITH_TIMEOUT(SettledTop(), QStringLiteral("QoAppMobile::iOS::DictationViewModel"), 15000);
        auto *dictation = TopDictation();
        QVERIFY(dictation);
        QSignalSpy stateChanges(dictation, &DictationViewModel::StateChanged);
        // Still held on the settled dictation page, whose Record control may have the focus.
        RepeatEnter(1000);
        QTest::keyRelease(m_app.Window(), Qt::Key_Return);

        ExpectTop<DictationViewModel>(5);
        QVERIFY(!dictation->IsRecording());
        QCOMPARE(stateChanges.size(), 0);
    }

    // Return held on the focused Record/Stop control records or stops once: a repeat, however
    // late it comes and however it is flagged, never starts a recording that replaces the one
    // just made, nor stops the one just started.
    void heldReturnOnRecordStopActsOnce_data()
    {
        QTest::addColumn<Repeat>("repeat");
        QTest::addColumn<bool>("recording");
        for (const auto &[name, repeat] : RepeatKinds()) {
            QTest::addRow("on Record, %s", name) << repeat << false;
            QTest::addRow("on Stop, %s", name) << repeat << true;
        }
    }
    void heldReturnOnRecordStopActsOnce()
    {
        QFETCH(Repeat, repeat);
        QFETCH(bool, recording);
        DictationViewModel *dictation = TopDictation();
        QVERIFY(dictation);
        QQuickItem *recordButton = m_app.Find("recordButton");
        QVERIFY(recordButton);
        SetRecording(*dictation, recording);
        recordButton->forceActiveFocus(Qt::TabFocusReason);
        QList<DictationViewModel::State> states;
        connect(dictation, &DictationViewModel::StateChanged, this, [&] { states.append(dictation->CurrentState()); });

        HoldKey(Qt::Key_Return, QStringLiteral("\r"), repeat, 1500);

        const auto expected = recording ? DictationViewModel::State::Stopped : DictationViewModel::State::Recording;
        QTRY_COMPARE(dictation->CurrentState(), expected);
        dictation->disconnect(this);
        QCOMPARE(states.count(DictationViewModel::State::Recording), recording ? 0 : 1);
        QCOMPARE(states.size(), 1);
    }

    // A key pressed while a page moves does not act on the page that comes: Enter right
    // after Back, while the patient file moves in again, does not reopen the dictation.
    void keyDuringAPageMoveGoesNowhere()
    {
        QTest::keyClick(m_app.Window(), Qt::Key_Escape);
        QTest::keyClick(m_app.Window(), Qt::Key_Return);

        ExpectTop<QoAppMobile::iOS::PatientFileViewModel>(4);
    }

    // Escape held for two seconds on a dictation that holds a recording leaves that one page,
    // as one tap on Back does, not every page down to the sign-in.
    void heldEscapeLeavesOnePage_data()
    {
        QTest::addColumn<Repeat>("repeat");
        for (const auto &[name, repeat] : RepeatKinds())
            QTest::newRow(name) << repeat;
    }
    void heldEscapeLeavesOnePage()
    {
        QFETCH(Repeat, repeat);
        QTRY_VERIFY(m_app.Window()->activeFocusItem()
                    && m_app.Window()->activeFocusItem()->objectName() == u"dictationButton");
        QTest::keyClick(m_app.Window(), Qt::Key_Return);
        ExpectTop<DictationViewModel>(5);
        DictationViewModel *dictation = TopDictation();
        SetRecording(*dictation, true);
        SetRecording(*dictation, false);

        HoldKey(Qt::Key_Escape, QStringLiteral("\x1b"), repeat, 2000);

        ExpectTop<QoAppMobile::iOS::PatientFileViewModel>(4);
    }

    void cleanupTestCase() { m_app.Close(); }
};

QTEST_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"
