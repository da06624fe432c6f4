// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/command.h"
#include "platform/mvvm/itemtappedeventargs.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The row taps of the command-running lists, shared by the two list types.
namespace ListTapCases {

inline void AddRows()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("executedWith");
    QTest::addColumn<QVariant>("selectedAfter");
    QTest::newRow("no command leaves the row selected") << "none" << 1 << QVariant() << QVariant("B");
    QTest::newRow("refusing command leaves the row selected") << "refuses" << 1 << QVariant() << QVariant("B");
    QTest::newRow("accepting command runs and clears the selection") << "accepts" << 1 << QVariant("B") << QVariant();
    QTest::newRow("a row without an item runs nothing") << "accepts" << 3 << QVariant() << QVariant();
}

/// Taps `row` of a list of the QML type `typeName` (module `module`) holding A, B, C and a
/// row without an item, with rows 40 high.
inline void Run(const QByteArray &module, const QByteArray &typeName)
{
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QVariant, executedWith);
    QFETCH(QVariant, selectedAfter);

    QQuickWindow window;
    window.resize(200, 300);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport " + module + "\n" + typeName
                          + " { width: 200; height: 300; delegate: Rectangle { width: 200; height: 40 } }",
                      {});
    std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(list, qPrintable(component.errorString()));
    list->setParentItem(window.contentItem());
    list->setProperty("model", QVariantList{"A", "B", "C", QVariant()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QVariantList askedWith;
    QVariantList executed;
    Mvvm::Command runner([&](const QVariant &item) { executed.append(item); },
                         [&](const QVariant &args) {
                             auto *record = qobject_cast<Mvvm::ItemTappedEventArgs *>(args.value<QObject *>());
                             askedWith.append(record ? record->Item() : QVariant(QStringLiteral("not a tap record")));
                             return command == "accepts";
                         });
    if (command != "none")
        list->setProperty("Command", QVariant::fromValue(static_cast<Mvvm::ICommand *>(&runner)));

    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, row * 40 + 20));

    QCOMPARE(executed, executedWith.isValid() ? QVariantList{executedWith} : QVariantList{});
    if (executedWith.isValid())
        QCOMPARE(askedWith, QVariantList{executedWith});
    QCOMPARE(list->property("selectedItem"), selectedAfter);
}

} // namespace ListTapCases
