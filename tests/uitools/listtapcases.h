// SPDX-License-Identifier: MIT
#pragma once

#include "core/applicationcontext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/itemtappedeventargs.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The row taps of the command-running lists, shared by the two list types. A list holds the
// texts A, B, C and a row without an item, or (records) patient records named A, B, C and an
// empty record pointer ("-"), handed over as the view models hold them.
namespace ListTapCases {

inline void AddRows()
{
    QTest::addColumn<bool>("records");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVariant>("executedWith");
    QTest::addColumn<QVariant>("selectedAfter");
    QTest::addColumn<int>("scrolledBy");
    QTest::newRow("no command leaves the row selected") << false << "none" << 1 << QVariant() << QVariant("B") << 0;
    QTest::newRow("refusing command leaves the row selected") << false << "refuses" << 1 << QVariant() << QVariant("B") << 0;
    QTest::newRow("accepting command runs and clears the selection")
        << false << "accepts" << 1 << QVariant("B") << QVariant() << 0;
    QTest::newRow("a row without an item runs nothing") << false << "accepts" << 3 << QVariant() << QVariant() << 0;
    QTest::newRow("a record row runs with the record itself") << true << "accepts" << 1 << QVariant("B") << QVariant() << 0;
    QTest::newRow("a row holding an empty record runs nothing")
        << true << "accepts" << 3 << QVariant() << QVariant("-") << 0;
    // Scrolled by a row, the list shows B at its top: a tap there is a tap on B.
    QTest::newRow("a tap on a scrolled list runs with the row under it")
        << false << "accepts" << 1 << QVariant("B") << QVariant() << 40;
}

/// The model of a case and, by name, the elements it holds.
struct Rows
{
    QVariant model;
    QHash<QString, QVariant> byName;

    QVariant Expected(const QVariant &name) const { return name.isValid() ? byName.value(name.toString()) : QVariant(); }
};

inline Rows MakeRows(bool records)
{
    if (!records)
        return {QVariantList{"A", "B", "C", QVariant()}, {{"B", QVariant("B")}}};
    QoAppMobile::Core::OptionalList<TornelAppsDoctorWebApi::PatientRecord> patients(std::in_place);
    Rows rows;
    for (const char *name : {"A", "B", "C"}) {
        auto patient = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
        patient->FamilyName = QString::fromLatin1(name);
        patients->append(patient);
        rows.byName.insert(patient->FamilyName, QVariant::fromValue(patient));
    }
    patients->append(nullptr);
    rows.byName.insert(QStringLiteral("-"), QVariant::fromValue(patients->last()));
    rows.model = QVariant::fromValue(patients);
    return rows;
}

/// Taps `row` of a list of the QML type `typeName` (module `module`), with rows 40 high; a
/// scrolled list is two rows high.
inline void Run(const QByteArray &module, const QByteArray &typeName)
{
    QFETCH(bool, records);
    QFETCH(QString, command);
    QFETCH(int, row);
    QFETCH(QVariant, executedWith);
    QFETCH(QVariant, selectedAfter);
    QFETCH(int, scrolledBy);
    const Rows rows = MakeRows(records);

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
    list->setProperty("model", rows.model);
    if (scrolledBy > 0)
        list->setHeight(80);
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

    auto *view = list->findChild<QQuickItem *>(QStringLiteral("list"));
    QVERIFY(view && view->inherits("QQuickListView"));
    view->setProperty("contentY", scrolledBy);
    QCOMPARE(view->property("contentY").toInt(), scrolledBy);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(100, row * 40 + 20 - scrolledBy));

    const QVariant expectedItem = rows.Expected(executedWith);
    QCOMPARE(executed, expectedItem.isValid() ? QVariantList{expectedItem} : QVariantList{});
    if (expectedItem.isValid())
        QCOMPARE(askedWith, QVariantList{expectedItem});
    QCOMPARE(list->property("selectedItem"), rows.Expected(selectedAfter));
}

} // namespace ListTapCases
