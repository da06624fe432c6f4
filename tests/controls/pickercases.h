// SPDX-License-Identifier: MIT
#pragma once

#include "core/recordvariant.h"
#include "platform/mvvm/picker.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// The selection rules of the bindable pickers, shared by the controls library's picker and
// the application's. A case is a script of steps on a picker:
//   "source A,B,C"  the items source (elements A, B, C; "-" is a null element, "null" none)
//   "choose 1"      the user chooses entry 1 (-1: no choice)
//   "select C"      the selected item set from code ("null": none)
// In the record cases the elements are reference items labelled A, B, C, and "-" is an empty
// record pointer, the form a JSON null takes in a list.
namespace PickerCases {

/// The elements of one case by name; a record case makes each record once, so a name stands
/// for the same object in every step.
class Elements
{
public:
    explicit Elements(bool records)
        : m_records(records)
    {
    }

    QVariant operator()(const QString &text)
    {
        if (text == QLatin1String("null"))
            return QVariant();
        if (!m_records)
            return text == QLatin1String("-") ? QVariant() : QVariant(text);
        if (!m_made.contains(text)) {
            std::shared_ptr<WebApis::ShareModels::ReferenceItem> item;
            if (text != QLatin1String("-")) {
                item = std::make_shared<WebApis::ShareModels::ReferenceItem>();
                item->Label = text;
            }
            m_made.insert(text, QVariant::fromValue(item));
        }
        return m_made.value(text);
    }

private:
    bool m_records;
    QHash<QString, QVariant> m_made;
};

inline void AddRows()
{
    QTest::addColumn<bool>("records");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<QVariant>("selectedItem");
    const QStringList abc{"A", "B", "C"};
    QTest::newRow("choosing B selects B") << false << QStringList{"source A,B,C", "choose 1"} << abc << 1 << QVariant("B");
    QTest::newRow("choosing the first entry selects it")
        << false << QStringList{"source A,B,C", "choose 0"} << abc << 0 << QVariant("A");
    QTest::newRow("no choice selects nothing")
        << false << QStringList{"source A,B,C", "choose 1", "choose -1"} << abc << -1 << QVariant();
    QTest::newRow("a position past the entries selects nothing")
        << false << QStringList{"source A,B,C", "choose 1", "choose 3"} << abc << 3 << QVariant();
    QTest::newRow("selecting C from code shows position 2")
        << false << QStringList{"source A,B,C", "select C"} << abc << 2 << QVariant("C");
    QTest::newRow("selecting the first element from code shows position 0")
        << false << QStringList{"source A,B,C", "select A"} << abc << 0 << QVariant("A");
    QTest::newRow("an item not in the list is kept, nothing shown")
        << false << QStringList{"source A,B,C", "choose 1", "select Z"} << abc << -1 << QVariant("Z");
    QTest::newRow("selecting null leaves the shown position")
        << false << QStringList{"source A,B,C", "choose 1", "select null"} << abc << 1 << QVariant();
    QTest::newRow("an item selected before the source is not applied later")
        << false << QStringList{"select B", "source A,B,C"} << abc << -1 << QVariant("B");
    QTest::newRow("a null element shows as an empty entry")
        << false << QStringList{"source A,-,C", "choose 2"} << QStringList{"A", "", "C"} << 2 << QVariant("C");
    QTest::newRow("a second source appends its entries")
        << false << QStringList{"source A,B,C", "source D", "choose 0"} << QStringList{"A", "B", "C", "D"} << 0 << QVariant("D");
    QTest::newRow("an entry without an element of the source selects nothing")
        << false << QStringList{"source A,B,C", "source D", "choose 1", "choose 3"} << QStringList{"A", "B", "C", "D"} << 3
        << QVariant();
    QTest::newRow("record entries show their text form")
        << true << QStringList{"source A,B,C", "choose 1"} << abc << 1 << QVariant("B");
    QTest::newRow("an empty record shows as an empty entry")
        << true << QStringList{"source A,-,C", "choose 2"} << QStringList{"A", "", "C"} << 2 << QVariant("C");
    QTest::newRow("selecting a record from code shows its position")
        << true << QStringList{"source A,B,C", "select C"} << abc << 2 << QVariant("C");
    QTest::newRow("selecting an empty record leaves the shown position")
        << true << QStringList{"source A,B,C", "choose 1", "select -"} << abc << 1 << QVariant("-");
}

/// Reference items as the application context holds them: an optional list of records.
inline QVariant AsRecordList(const QVariantList &elements)
{
    WebApis::ShareModels::RecordList<WebApis::ShareModels::ReferenceItem> items;
    for (const QVariant &element : elements)
        items.append(element.value<std::shared_ptr<WebApis::ShareModels::ReferenceItem>>());
    return QVariant::fromValue(std::optional(items));
}

/// The user's choice as the ComboBox reports it.
inline void Choose(QQuickItem *picker, int index)
{
    QObject *comboBox = picker->findChild<QObject *>(QStringLiteral("comboBox"));
    comboBox->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(comboBox, "activated", Q_ARG(int, index));
}

/// Runs the current row on a new picker of the QML type `typeName` from `module`.
template <class PickerType>
void Run(const QByteArray &module, const QByteArray &typeName)
{
    QFETCH(bool, records);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, entries);
    QFETCH(int, selectedIndex);
    QFETCH(QVariant, selectedItem);
    Elements element(records);

    QQuickWindow window;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import " + module + "\n" + typeName + " { width: 200 }", {});
    std::unique_ptr<PickerType> picker(qobject_cast<PickerType *>(component.create()));
    QVERIFY2(picker, qPrintable(component.errorString()));
    picker->setParentItem(window.contentItem());
    window.show();

    for (const QString &step : steps) {
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("source"))) {
            QVariantList source;
            for (const QString &name : argument.split(QLatin1Char(',')))
                source.append(element(name));
            if (argument == QLatin1String("null"))
                picker->SetItemsSource(QVariant());
            else
                picker->SetItemsSource(records ? AsRecordList(source) : QVariant(source));
        } else if (step.startsWith(QLatin1String("choose"))) {
            Choose(picker.get(), argument.toInt());
        } else {
            picker->SetSelectedItem(element(argument));
        }
        QVERIFY(!picker->IsUpdating());
    }
    QCOMPARE(picker->Items(), entries);
    QCOMPARE(picker->SelectedIndex(), selectedIndex);
    QCOMPARE(picker->SelectedItem(), selectedItem.isValid() ? element(selectedItem.toString()) : QVariant());
    const QObject *comboBox = picker->template findChild<QObject *>(QStringLiteral("comboBox"));
    QCOMPARE(comboBox->property("currentIndex").toInt(), selectedIndex);
}

/// Each side of the pair updates the other once, without feeding back.
template <class PickerType>
void RunNoFeedback(const QByteArray &module, const QByteArray &typeName)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import " + module + "\n" + typeName + " {}", {});
    std::unique_ptr<PickerType> picker(qobject_cast<PickerType *>(component.create()));
    QVERIFY2(picker, qPrintable(component.errorString()));
    picker->SetItemsSource(QVariantList{"A", "B", "C"});
    QSignalSpy items(picker.get(), &PickerType::SelectedItemChanged);
    QSignalSpy indexes(picker.get(), &Mvvm::Picker::SelectedIndexChanged);

    picker->SetSelectedItem(QVariant("C"));
    QCOMPARE(items.size(), 1);
    QCOMPARE(indexes.size(), 1);

    Choose(picker.get(), 1);
    QCOMPARE(items.size(), 2);
    QCOMPARE(indexes.size(), 2);
    QCOMPARE(picker->SelectedItem(), QVariant("B"));
}

} // namespace PickerCases
