// SPDX-License-Identifier: MIT
// Keys as the app's window on a real display server receives them (CTest starts it under
// Xvfb, once per Qt Quick render loop). Enter pressed again while a slow search runs opens one
// patient file and acts on nothing there; a held Enter (its auto-repeat) runs one command, not
// the command of every page it opens; and a key pressed while a page moves acts on no page.
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "core/applicationcontext.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"

#include <QKeyEvent>
#include <QSignalSpy>

using QoAppMobile::Core::ApplicationContext;

namespace {
// The pause between two Enters, as doctors press them.
constexpr int PressGapMs = 200;
// The display server's auto-repeat rate.
constexpr int RepeatGapMs = 33;
} // namespace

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
        auto *dictation = qobject_cast<QoAppMobile::iOS::DictationViewModel *>(TopViewModel());
        QVERIFY(dictation);
        QSignalSpy stateChanges(dictation, &QoAppMobile::iOS::DictationViewModel::StateChanged);
        // Still held on the settled dictation page, whose Record control may have the focus.
        RepeatEnter(1000);
        QTest::keyRelease(m_app.Window(), Qt::Key_Return);

        ExpectTop<QoAppMobile::iOS::DictationViewModel>(5);
        QVERIFY(!dictation->IsRecording());
        QCOMPARE(stateChanges.size(), 0);
    }

    // A key pressed while a page moves does not act on the page that comes: Enter right
    // after Back, while the patient file moves in again, does not reopen the dictation.
    void keyDuringAPageMoveGoesNowhere()
    {
        QTest::keyClick(m_app.Window(), Qt::Key_Escape);
        QTest::keyClick(m_app.Window(), Qt::Key_Return);

        ExpectTop<QoAppMobile::iOS::PatientFileViewModel>(4);
    }

    void cleanupTestCase() { m_app.Close(); }
};

QTEST_MAIN(TestHeldKeys)
#include "tst_heldkeys.moc"
