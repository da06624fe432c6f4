// SPDX-License-Identifier: MIT
#include "platform/mvvm/dependencyservice.h"
#include "platform/toast/notifier.h"

#include <QCoro/QCoroTask>
#include <QTest>

using namespace std::chrono_literals;
using Toast::Notifier;
using Toast::ToastKind;
using Toast::ToastModel;

namespace {
// Long enough never to end within a test run: these toasts stay until the model is dropped.
constexpr auto Forever = 24h;

// Reads the title shown by the toast in the given row. Rows keep the order in which the toasts
// were added.
QString Title(const ToastModel &model, int row)
{
    return model.data(model.index(row), ToastModel::TitleRole).toString();
}
} // namespace

// Each test builds its own ToastModel with no parent and a Notifier over it. Notify adds a row at
// once and returns a task that completes when that row leaves.
class TestNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The row appears as soon as Notify is called, and the test expects the Warning kind to read
    // back from KindRole as 3. With a 10 ms display time the task is still pending at first. Once
    // it completes with a true result, the row is gone.
    void showsToastUntilDisplayTimeEnds()
    {
        ToastModel model(nullptr);
        Notifier notifier(&model);
        auto toast = notifier.Notify(ToastKind::Warning, QStringLiteral("Title"), QStringLiteral("Message"), 10ms, nullptr);

        QCOMPARE(model.rowCount(), 1);
        const QModelIndex row = model.index(0);
        QCOMPARE(model.data(row, ToastModel::KindRole).toInt(), 3);
        QCOMPARE(model.data(row, ToastModel::TitleRole).toString(), QStringLiteral("Title"));
        QCOMPARE(model.data(row, ToastModel::MessageRole).toString(), QStringLiteral("Message"));
        QVERIFY(!toast.isReady());

        QVERIFY(QCoro::waitFor(std::move(toast)));
        QCOMPARE(model.rowCount(), 0);
    }

    // Only the middle toast has a short display time. Its removal leaves the other two in their
    // original order.
    void toastsStackAndLeaveOneByOne()
    {
        ToastModel model(nullptr);
        Notifier notifier(&model);
        auto first = notifier.Notify(ToastKind::Information, QStringLiteral("first"), {}, Forever, nullptr);
        auto second = notifier.Notify(ToastKind::Error, QStringLiteral("second"), {}, 10ms, nullptr);
        auto third = notifier.Notify(ToastKind::Success, QStringLiteral("third"), {}, Forever, nullptr);
        QCOMPARE(model.rowCount(), 3);

        QCoro::waitFor(std::move(second));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(Title(model, 0), QStringLiteral("first"));
        QCOMPARE(Title(model, 1), QStringLiteral("third"));
    }

    // Null strings passed to Notify come back null from the model, not as empty strings.
    void nullTextsStayNull()
    {
        ToastModel model(nullptr);
        Notifier notifier(&model);
        auto toast = notifier.Notify(ToastKind::Error, QString(), QString(), Forever, nullptr);
        QVERIFY(model.data(model.index(0), ToastModel::TitleRole).toString().isNull());
        QVERIFY(model.data(model.index(0), ToastModel::MessageRole).toString().isNull());
    }

    // The model is deleted before the 10 ms run out, and the task must still complete instead of
    // waiting on a model that is gone.
    void toastEndsAfterItsModelIsGone()
    {
        auto model = std::make_unique<ToastModel>(nullptr);
        Notifier notifier(model.get());
        auto toast = notifier.Notify(ToastKind::Error, QStringLiteral("t"), QStringLiteral("m"), 10ms, nullptr);
        model.reset();
        QVERIFY(QCoro::waitFor(std::move(toast)));
    }

    // The task ends the moment its toast leaves, however it leaves; one left waiting (the app
    // closing before the display time is up) would never end.
    void taskEndsAsItsToastLeaves_data()
    {
        QTest::addColumn<bool>("modelGoes");
        QTest::newRow("tapped away") << false;
        QTest::newRow("model destroyed") << true;
    }

    // The toast is removed either by the id read from IdRole or by destroying the model. Either
    // way the task must be ready at once, without running the event loop.
    void taskEndsAsItsToastLeaves()
    {
        QFETCH(bool, modelGoes);
        auto model = std::make_unique<ToastModel>(nullptr);
        Notifier notifier(model.get());
        auto toast = notifier.Notify(ToastKind::Error, QStringLiteral("t"), QStringLiteral("m"), Forever, nullptr);
        QVERIFY(!toast.isReady());

        if (modelGoes)
            model.reset();
        else
            model->Remove(model->data(model->index(0), ToastModel::IdRole).toULongLong());
        QVERIFY(toast.isReady());
        QVERIFY(QCoro::waitFor(std::move(toast)));
    }

    // The service must hold no INotifier before Init, so no earlier test may register one. Init
    // registers one over the shared ToastModel::Instance, and later Get calls return that same
    // pointer.
    void initRegistersNotifierOverSharedModel()
    {
        QVERIFY(!Mvvm::DependencyService::Get<Toast::INotifier>());
        Notifier::Init();
        const auto notifier = Mvvm::DependencyService::Get<Toast::INotifier>();
        QVERIFY(notifier);
        QCOMPARE(Mvvm::DependencyService::Get<Toast::INotifier>(), notifier);

        auto toast = notifier->Notify(ToastKind::Success, QStringLiteral("Saved"), {}, 10ms, nullptr);
        QCOMPARE(ToastModel::Instance()->rowCount(), 1);
        QVERIFY(QCoro::waitFor(std::move(toast)));
        QCOMPARE(ToastModel::Instance()->rowCount(), 0);
    }
};

// QTEST_GUILESS_MAIN is enough, since only models and tasks run here, with no window.
QTEST_GUILESS_MAIN(TestNotifier)
#include "tst_notifier.moc"
