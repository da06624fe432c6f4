// SPDX-License-Identifier: MIT
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "platform/runtime/exceptions.h"
#include "tests/platform/namedviewmodel.h"

#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Imports the statically linked Mvvm QML plugin, which provides the CommandButton used below.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)

namespace {
// Records the order of the notifications a view model raises.
QStringList Notifications(Mvvm::ViewModelBase &viewModel, const std::function<void()> &change)
{
    // Entries are kept in the order the signals fire; entries from PropertyChanged carry the
    // prefix "by name: ".
    QStringList seen;
    auto onAny = QObject::connect(&viewModel, &Mvvm::ViewModelBase::PropertyChanged,
                                  [&](const QString &name) { seen.append(QStringLiteral("by name: ") + name); });
    auto onBusy = QObject::connect(&viewModel, &Mvvm::ViewModelBase::IsBusyChanged,
                                   [&] { seen.append(QStringLiteral("IsBusyChanged")); });
    // Stays default-constructed when the model is not a NamedViewModel; disconnecting an invalid
    // connection then does nothing.
    QMetaObject::Connection onName;
    if (auto *named = qobject_cast<NamedViewModel *>(&viewModel))
        onName = QObject::connect(named, &NamedViewModel::NameChanged, [&] { seen.append(QStringLiteral("NameChanged")); });
    // The sender lives on this thread, so the connections are direct and every signal the change
    // raises is recorded before it returns.
    change();
    // Disconnected before returning because the lambdas capture `seen` by reference, and `seen`
    // does not outlive this function.
    QObject::disconnect(onAny);
    QObject::disconnect(onBusy);
    QObject::disconnect(onName);
    return seen;
}
} // namespace

class TestViewModelBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void busyFlagStoresThenNotifiesEveryTime()
    {
        NamedViewModel viewModel;
        QCOMPARE(viewModel.IsBusy(), false);
        // The property's own signal comes first, then PropertyChanged with its name.
        const QStringList expected{QStringLiteral("IsBusyChanged"), QStringLiteral("by name: IsBusy")};
        QCOMPARE(Notifications(viewModel, [&] { viewModel.SetIsBusy(true); }), expected);
        QCOMPARE(viewModel.IsBusy(), true);
        // Setting the same value again still raises both signals; no equality check suppresses
        // them.
        QCOMPARE(Notifications(viewModel, [&] { viewModel.SetIsBusy(true); }), expected);
    }

    void notificationByNameRaisesThePropertysSignal_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QStringList>("expected");
        // Announcing a property name raises that property's own notify signal and then the generic
        // one, both for a property of the derived class and for one of the base class.
        QTest::newRow("declared property") << QByteArray("Name")
                                           << QStringList{"NameChanged", "by name: Name"};
        QTest::newRow("property of the base class") << QByteArray("IsBusy")
                                                    << QStringList{"IsBusyChanged", "by name: IsBusy"};
    }

    void notificationByNameRaisesThePropertysSignal()
    {
        QFETCH(QByteArray, name);
        QFETCH(QStringList, expected);
        NamedViewModel viewModel;
        QCOMPARE(Notifications(viewModel, [&] { viewModel.Announce(name.constData()); }), expected);
    }

    // A name that is no property would refresh nothing; under ctest (which sets
    // TORNEL_STRICT_VIEWMODELS for every test) it stops the process that announced it.
    void nameThatIsNoPropertyStopsTheProcess_data()
    {
        // Each row runs in a helper process, so a stop ends the helper and not this test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stops");
        QTest::newRow("own property") << QStringLiteral("Name") << false;
        QTest::newRow("base class's property") << QStringLiteral("IsBusy") << false;
        QTest::newRow("misspelt") << QStringLiteral("Nmae") << true;
        // A notify signal's name is not a property name, so it counts as unknown.
        QTest::newRow("the notify signal's name") << QStringLiteral("NameChanged") << true;
        // A null name is also unknown; the expected message then quotes an empty name.
        QTest::newRow("empty") << QString() << true;
    }

    void nameThatIsNoPropertyStopsTheProcess()
    {
        QFETCH(QString, name);
        QFETCH(bool, stops);
        QProcess helper;
        // ANNOUNCE_HELPER names the helper executable, which gets the name as its only argument.
        helper.start(QStringLiteral(ANNOUNCE_HELPER), {name});
        // waitForFinished gives up after its default 30 seconds and returns false, which fails
        // here.
        QVERIFY(helper.waitForFinished());
        const QString errors = QString::fromUtf8(helper.readAllStandardError());
        const QString message = QStringLiteral("OnPropertyChanged: NamedViewModel has no property \"%1\"").arg(name);
        // A stop must show as a crash exit, not just as a non-zero exit code.
        QCOMPARE(helper.exitStatus(), stops ? QProcess::CrashExit : QProcess::NormalExit);
        // The message must appear exactly when the process stops; stderr is printed if the check
        // fails.
        QVERIFY2(errors.contains(message) == stops, qPrintable(errors));
        if (!stops)
            QCOMPARE(helper.exitCode(), 0);
    }

    void qmlBindingFollowsNotificationByName()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The binding reads vm.Name, so it updates only when Name's notify signal fires.
        component.setData("import QtQuick\nQtObject { property var vm; property string shown: vm ? vm.Name : '' }", {});
        NamedViewModel viewModel;
        std::unique_ptr<QObject> object(component.createWithInitialProperties({{"vm", QVariant::fromValue(&viewModel)}}));
        QVERIFY2(object, qPrintable(component.errorString()));
        viewModel.SetName(QStringLiteral("Ada"));
        QCOMPARE(object->property("shown").toString(), QStringLiteral("Ada"));
    }

    void commandRunsWithOrWithoutParameter_data()
    {
        QTest::addColumn<bool>("withParameter");
        QTest::addColumn<bool>("withTest");
        QTest::addColumn<bool>("answer");
        // In rows without a test, answer is true because CanExecute then answers true.
        QTest::newRow("plain, no test") << false << false << true;
        QTest::newRow("plain, test refuses") << false << true << false;
        QTest::newRow("plain, test accepts") << false << true << true;
        QTest::newRow("parameter, no test") << true << false << true;
        QTest::newRow("parameter, test refuses") << true << true << false;
        QTest::newRow("parameter, test accepts") << true << true << true;
    }

    void commandRunsWithOrWithoutParameter()
    {
        QFETCH(bool, withParameter);
        QFETCH(bool, withTest);
        QFETCH(bool, answer);
        // 42 goes to both CanExecute and Execute; only the parameter forms pass it on.
        const QVariant parameter(42);
        QVariantList executedWith;
        QVariantList askedWith;
        std::unique_ptr<Mvvm::Command> command;
        if (withParameter) {
            Mvvm::Command::ParameterTest test;
            // Without a test an empty function is passed, which the Command accepts.
            if (withTest)
                test = [&](const QVariant &p) { askedWith.append(p); return answer; };
            command = std::make_unique<Mvvm::Command>([&](const QVariant &p) { executedWith.append(p); }, test);
        } else {
            Mvvm::Command::Test test;
            if (withTest)
                test = [&] { askedWith.append(QStringLiteral("asked")); return answer; };
            command = std::make_unique<Mvvm::Command>([&] { executedWith.append(QStringLiteral("ran")); }, test);
        }
        QCOMPARE(command->CanExecute(parameter), answer);
        // The test is asked exactly once per CanExecute call, or never when there is none.
        QCOMPARE(askedWith.size(), withTest ? 1 : 0);
        if (withTest && withParameter)
            QCOMPARE(askedWith.first(), parameter);
        // Executing does not ask: the bound control has asked already.
        command->Execute(parameter);
        QCOMPARE(askedWith.size(), withTest ? 1 : 0);
        // The plain action records "ran"; the parameter action records the 42 it received.
        QCOMPARE(executedWith, QVariantList{withParameter ? parameter : QVariant(QStringLiteral("ran"))});
    }

    void commandWithoutActionIsRefused()
    {
        // An empty Action is refused when the Command is constructed.
        QVERIFY_THROWS_EXCEPTION(Runtime::ArgumentNullException, Mvvm::Command(Mvvm::Command::Action()));
    }

    void boundButtonAsksWhenAnnouncedAndWhenUsed()
    {
        QQuickWindow window;
        window.resize(200, 100);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // Sized to fill the 200 by 100 window, so a click at 100, 50 lands on the button.
        component.setData("import Mvvm\nCommandButton { width: 200; height: 100 }", {});
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(button, qPrintable(component.errorString()));
        button->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        bool canExecute = false;
        int runs = 0;
        Mvvm::Command command([&] { ++runs; }, [&] { return canExecute; });
        // The button asks the command as soon as it is set; canExecute is false, so it turns
        // disabled at once.
        button->setProperty("command", QVariant::fromValue(static_cast<Mvvm::ICommand *>(&command)));
        QCOMPARE(button->isEnabled(), false);

        // A click on the disabled button runs nothing.
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(runs, 0);

        canExecute = true;
        // Announcing the change makes the button ask again and become enabled.
        command.ChangeCanExecute();
        QCOMPARE(button->isEnabled(), true);
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(runs, 1);

        // The answer changed without an announcement: the click asks and does not run.
        canExecute = false;
        QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, 50));
        QCOMPARE(runs, 1);
        // The click's own ask got false and disabled the button.
        QCOMPARE(button->isEnabled(), false);
    }
};

QTEST_MAIN(TestViewModelBase)
#include "tst_viewmodelbase.moc"
