// SPDX-License-Identifier: MIT
#include "platform/mvvm/dependencyservice.h"
#include "platform/toast/inotifier.h"
#include "uitools/toastnotifier.h"

#include <QCoro/QCoroTimer>
#include <QTest>

using namespace std::chrono_literals;
using Toast::ToastKind;
using XLibraryTools::ToastNotifier;

namespace {
// Records each notify call; its toasts last a moment, whatever display time was asked for.
class RecordingNotifier : public Toast::INotifier
{
public:
    // One notify call as received, with its arguments kept so the test can check them after the
    // toast has ended.
    struct Call
    {
        ToastKind kind;
        QString title;
        QString message;
        std::chrono::milliseconds displayTime;
        QObject *context;
    };

    QList<Call> calls;
    // Counts the Notify calls that ran past their pause; compared with calls.size(), it tells
    // started toasts from finished ones.
    int ended = 0;

    // The call is recorded before the first co_await, so the caller can see it as soon as it gets
    // control back. The 1 ms sleep keeps every toast pending until the event loop runs.
    QCoro::Task<bool> Notify(ToastKind kind, QString title, QString message, std::chrono::milliseconds displayTime,
                             QObject *context) override
    {
        calls << Call{kind, title, message, displayTime, context};
        co_await QCoro::sleepFor(1ms);
        ++ended;
        co_return true;
    }
};
} // namespace

class TestToastNotifier : public QObject
{
    Q_OBJECT

    std::shared_ptr<RecordingNotifier> m_notifier;

private Q_SLOTS:
    // Each test gets a fresh recorder registered as the INotifier, replacing the one from the test
    // before.
    void init()
    {
        m_notifier = std::make_shared<RecordingNotifier>();
        Mvvm::DependencyService::Register<Toast::INotifier>(m_notifier);
    }
    // The toasts of a test end before the next one starts: none is left waiting at exit.
    void cleanup() { QTRY_COMPARE(m_notifier->ended, m_notifier->calls.size()); }

    void fourKindsInCallOrderReturningAtOnce()
    {
        ToastNotifier::NotifyWarning(QStringLiteral("w"), QStringLiteral("1"));
        ToastNotifier::NotifyInfo(QStringLiteral("i"), QStringLiteral("2"));
        ToastNotifier::NotifyError(QStringLiteral("e"), QStringLiteral("3"));
        ToastNotifier::NotifySuccess(QStringLiteral("s"), QStringLiteral("4"));

        // Every call has started its toast and come back before any toast ended.
        QCOMPARE(m_notifier->calls.size(), 4);
        // Nothing has ended because no event loop has run since the calls, so each Notify is still
        // in its sleep.
        QCOMPARE(m_notifier->ended, 0);

        // The four helpers map to Warning, Information, Error and Success in turn. Each asks for a
        // 4 s display time and passes no context.
        const QList<ToastKind> kinds{ToastKind::Warning, ToastKind::Information, ToastKind::Error, ToastKind::Success};
        const QStringList titles{"w", "i", "e", "s"};
        for (int i = 0; i < 4; ++i) {
            const auto &call = m_notifier->calls[i];
            QCOMPARE(call.kind, kinds[i]);
            QCOMPARE(call.title, titles[i]);
            QCOMPARE(call.message, QString::number(i + 1));
            QCOMPARE(call.displayTime, std::chrono::milliseconds(4s));
            QCOMPARE(call.context, nullptr);
        }

        // Nobody awaits the toasts, yet each runs to its end.
        QTRY_COMPARE(m_notifier->ended, 4);
    }

    // Null and empty titles are separate rows. QString equality treats null and empty as equal, so
    // the test also compares isNull.
    void textsPassedUnchanged_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("null title") << QString() << QStringLiteral("text");
        QTest::newRow("empty title") << QStringLiteral("") << QStringLiteral("text");
        QTest::newRow("null message") << QStringLiteral("Error") << QString();
    }
    void textsPassedUnchanged()
    {
        QFETCH(QString, title);
        QFETCH(QString, message);
        ToastNotifier::NotifyError(title, message);
        QCOMPARE(m_notifier->calls.size(), 1);
        const auto &call = m_notifier->calls.first();
        QCOMPARE(call.title, title);
        QCOMPARE(call.title.isNull(), title.isNull());
        QCOMPARE(call.message, message);
        QCOMPARE(call.message.isNull(), message.isNull());
    }

    void missingComponentDropsToast()
    {
        // With nullptr registered, ToastNotifier logs a warning and makes no call. The expected
        // message has to be declared before the call. cleanup still passes, because there are no
        // calls and nothing has ended.
        Mvvm::DependencyService::Register<Toast::INotifier>(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "No toast component; toast dropped.");
        ToastNotifier::NotifyInfo(QStringLiteral("i"), QStringLiteral("m"));
        QVERIFY(m_notifier->calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestToastNotifier)
#include "tst_toastnotifier.moc"
