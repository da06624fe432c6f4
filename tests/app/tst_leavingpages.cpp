// SPDX-License-Identifier: MIT
// A doctor taps a tile or a row whose read the server holds without an answer, and leaves the
// page: the page showed that it was busy, and the next page's tiles work at once; the old
// read, when it is let go, opens nothing and says nothing. The whole app in one offscreen
// window against the in-process hospital server, driven by clicks and keys.
#include "core/applicationcontext.h"
#include "tests/app/pageitems.h"
#include "tests/support/appwindowfixture.h"

#include <QNetworkReply>
#include <QTest>

namespace {
/// Generous: the sanitizer build on two loaded cores is many times slower than a desktop.
constexpr int Long = 20000;

struct Case
{
    /// The tiles that lead from home to the page, one page each.
    QList<const char *> path;
    /// The control whose command starts the read.
    const char *tap;
    /// The read the server holds.
    std::string route;
};
} // namespace

Q_DECLARE_METATYPE(Case)

class TestLeavingPages : public QObject
{
    Q_OBJECT

    AppWindowFixture m_app;

    QQuickWindow *Window() const { return m_app.Window(); }
    QQuickItem *TopPage() const { return m_app.TopPage(); }
    qsizetype Depth() const { return m_app.Stack()->Pages().size(); }
    QQuickItem *Find(const char *name) const { return PageControl(TopPage(), name); }
    bool Shows(const char *name) const
    {
        QQuickItem *item = FindItem(TopPage(), QString::fromLatin1(name));
        return item && item->isVisible();
    }
    void Click(const char *name) const
    {
        QQuickItem *item = Find(name);
        QVERIFY(item && item->isVisible());
        m_app.Click(item);
    }
    /// The back control in the navigation bar.
    void Back() const
    {
        m_app.Click(m_app.Stack()->View()->findChild<QQuickItem *>(QStringLiteral("backButton")));
    }
    /// Waits until the stack holds `depth` pages and takes taps again.
    void SettleAt(qsizetype depth) const
    {
        QTRY_COMPARE_WITH_TIMEOUT(Depth(), depth, Long);
        QTRY_VERIFY_WITH_TIMEOUT(!m_app.StackBusy(), Long);
    }
    static bool Navigating() { return QoAppMobile::Core::ApplicationContext::Instance().IsNavigating(); }
    /// Home reads the greeting and the work-item count each time it shows; the work-item list
    /// reads its list again on appearing while it shows the one home handed over. Both show
    /// the busy indicator until their reads end.
    bool OwnLoadsEnded() const
    {
        QQuickItem *count = FindItem(TopPage(), QStringLiteral("workItemCount"));
        QQuickItem *greeting = FindItem(TopPage(), QStringLiteral("greeting"));
        return !Shows("busy")
               && (!count || (!count->property("text").toString().startsWith(QChar(0x2026))
                              && !greeting->property("text").toString().isEmpty()));
    }
    /// No request of the app is in flight: every reply has come back and been handed on.
    static bool NothingInFlight()
    {
        return TornelAppsDoctorWebApi::HttpClient::SharedManager()->findChildren<QNetworkReply *>().isEmpty();
    }
    QStringList ToastMessages() const { return Texts(FindAll(Window()->contentItem(), QStringLiteral("toastMessage"))); }
    /// Whether the server has answered a request whose path starts with `route`.
    bool Answered(const std::string &route)
    {
        for (const auto &request : m_app.server.Journal().Requests()) {
            if (request.path.starts_with(route) && request.status == 200)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.Launch());
        QTRY_VERIFY_WITH_TIMEOUT(Shows("userName"), Long);
        m_app.Click(Find("userName"));
        m_app.Type("doctor");
        QTest::keyClick(Window(), Qt::Key_Tab);
        m_app.Type("demo1234");
        QTest::keyClick(Window(), Qt::Key_Return);
        SettleAt(2);
    }
    void cleanup()
    {
        m_app.server.Switches().Clear();
        // Home again, with nothing left over: no toast, and no read still running when the
        // next case starts or the app closes (also after a failed case, whose held read the
        // cleared switches let go).
        for (qsizetype depth = Depth(); depth > 2; --depth) {
            Back();
            SettleAt(depth - 1);
        }
        QTRY_VERIFY_WITH_TIMEOUT(ToastMessages().isEmpty() && NothingInFlight() && OwnLoadsEnded(), Long);
    }
    void cleanupTestCase() { m_app.Close(); }

    void leftPageFreesTheNavigation_data()
    {
        QTest::addColumn<Case>("read");
        QTest::newRow("home, patients tile (user mode)") << Case{{}, "patients", "/api/users/current/mode"};
        QTest::newRow("home, current-patient tile") << Case{{}, "currentpatient", "/api/currentpatient"};
        QTest::newRow("work-item list, a row (its patient)") << Case{{"workitems"}, "workItemText", "/api/patientsbyid/"};
        QTest::newRow("patient list, a row (the patient)") << Case{{"patients"}, "patientRow0", "/api/patientsbyid/"};
    }
    void leftPageFreesTheNavigation()
    {
        QFETCH(Case, read);
        QCOMPARE(Depth(), 2);
        for (const char *tile : read.path) {
            const qsizetype before = Depth();
            Click(tile);
            SettleAt(before + 1);
        }
        const qsizetype depth = Depth();
        // The page's own reads end first: the row tapped is one the list keeps, and the busy
        // indicator then stands for the held read alone. The navigation that opened the page
        // lets go once its push has ended, a turn of the event loop after the stack stopped.
        QTRY_VERIFY_WITH_TIMEOUT(Shows(read.tap) && OwnLoadsEnded() && !Navigating(), Long);
        m_app.server.Journal().Clear();
        m_app.server.Switches().Set(read.route, {.stall = true});

        Click(read.tap);
        // Busy while the read runs.
        QTRY_VERIFY_WITH_TIMEOUT(Shows("busy"), Long);
        QVERIFY2(Navigating(), qPrintable(ToastMessages().join(QLatin1Char('\n'))));
        QCOMPARE(Depth(), depth);

        Back();
        SettleAt(depth - 1);
        // The left page's view model goes once its pop has ended (a deferred delete), and with
        // it the navigation it held, while its read is still held.
        QTRY_VERIFY_WITH_TIMEOUT(!Navigating(), Long);
        QVERIFY(!Answered(read.route));
        if (Depth() == 1) {
            // Left home for the sign-in page: the doctor signs in again, still signed in.
            QTRY_VERIFY_WITH_TIMEOUT(Shows("loginButton"), Long);
            Click("loginButton");
            SettleAt(2);
        }
        // The next page's tile opens its page, long before the held read would time out.
        Click("search");
        QTRY_COMPARE_WITH_TIMEOUT(Depth(), 3, Long);
        QVERIFY(Find("patientIdentifier"));
        SettleAt(3);

        // The held read, let go, finds its page gone: once it has come back and been handed
        // on, it has opened nothing and said nothing.
        m_app.server.Switches().Clear();
        QTRY_VERIFY_WITH_TIMEOUT(Answered(read.route) && NothingInFlight(), Long);
        QCOMPARE(Depth(), 3);
        QVERIFY(Find("patientIdentifier"));
        QVERIFY(ToastMessages().isEmpty());
        QVERIFY(!Navigating());
    }
};

QTEST_MAIN(TestLeavingPages)
#include "tst_leavingpages.moc"
