// SPDX-License-Identifier: MIT
#include "app/uinotifications.h"
#include "tests/app/toastrecorder.h"
#include "translator/translateextension.h"
#include "uitools-ios/networkstatus.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>

using QoAppMobile::iOS::UiNotifications;
using QoAppMobile::Translator::TranslateExtension;

using ToastOperation = std::function<void(const QString &)>;
// Registering the std::function type lets it be stored in a QTest data column and fetched again
// with QFETCH.
Q_DECLARE_METATYPE(ToastOperation)

class TestUiNotifications : public QObject
{
    Q_OBJECT

    std::unique_ptr<ToastRecorder> m_recorder;

private Q_SLOTS:
    // A fresh recorder before every test function means each test sees only the toasts it caused,
    // so the check for exactly one toast holds.
    void init() { m_recorder = std::make_unique<ToastRecorder>(); }

    void toastsCarryTranslatedTitles_data()
    {
        QTest::addColumn<ToastOperation>("operation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("titleKey");
        // Each row pairs a Show function with the kind number the recorder must report and the key
        // whose translation must be the title; the error row, for example, expects kind 2 and the
        // title Translate("Error").
        QTest::newRow("error") << ToastOperation(&UiNotifications::ShowErrorToast) << 2 << "Error";
        QTest::newRow("warning") << ToastOperation(&UiNotifications::ShowWarningToast) << 3 << "Warn";
        QTest::newRow("info") << ToastOperation(&UiNotifications::ShowInfoToast) << 0 << "Info";
        QTest::newRow("success") << ToastOperation(&UiNotifications::ShowSuccessToast) << 1 << "Done";
    }
    void toastsCarryTranslatedTitles()
    {
        QFETCH(ToastOperation, operation);
        QFETCH(int, kind);
        QFETCH(QString, titleKey);
        operation(QStringLiteral("Patient 42 saved"));

        QCOMPARE(m_recorder->toasts.size(), 1);
        const auto &toast = m_recorder->toasts.first();
        QCOMPARE(toast.kind, kind);
        // The emptiness check runs first so that a lookup giving an empty string on both sides
        // cannot pass the comparison below.
        QVERIFY(!toast.title.isEmpty());
        QCOMPARE(toast.title, TranslateExtension::Translate(titleKey));
        QCOMPARE(toast.message, QStringLiteral("Patient 42 saved"));
    }

    void reachableNetworkShowsNothing()
    {
        // The test needs CheckNetwork to return true, so it is skipped rather than failed when no
        // network is available.
        if (!XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
            QSKIP("This machine has no network.");
        QVERIFY(UiNotifications::CheckNetwork());
        QVERIFY(m_recorder->toasts.isEmpty());
    }

    void unreachableNetworkShowsOneErrorToast()
    {
        // A process in a network namespace of its own sees only a loopback interface.
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        // A trial run of "unshare -n true" shows whether namespaces can be made here; if the tool
        // is missing or the call fails, the test is skipped.
        if (unshare.isEmpty() || QProcess::execute(unshare, {QStringLiteral("-n"), QStringLiteral("true")}) != 0)
            QSKIP("No network namespaces here.");
        QProcess helper;
        helper.start(unshare, {QStringLiteral("-n"), QStringLiteral(OFFLINE_HELPER)});
        QVERIFY(helper.waitForFinished());
        QCOMPARE(helper.exitCode(), 0);

        // Empty parts are dropped, so a trailing newline adds no empty entry to the compared list.
        const QStringList lines = QString::fromUtf8(helper.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The helper must print "unreachable", then one toast as kind|title|message: kind 2 with
        // the translated offline title and message.
        const QStringList expected{
            QStringLiteral("unreachable"),
            QStringLiteral("2|%1|%2").arg(TranslateExtension::Translate(QStringLiteral("OfflineTitle")),
                                          TranslateExtension::Translate(QStringLiteral("OfflineMessage")))};
        QCOMPARE(lines, expected);
    }
};

QTEST_GUILESS_MAIN(TestUiNotifications)
#include "tst_uinotifications.moc"
