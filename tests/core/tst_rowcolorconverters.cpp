// SPDX-License-Identifier: MIT
#include "core/recordvariant.h"
#include "core/rowcolorconverters.h"
#include "fakeservices.h"

#include <QColor>
#include <QTest>

#include <functional>

using namespace QoAppMobile::Core;
using namespace TornelAppsDoctorWebApi;
using WebApis::ShareModels::RecordList;

namespace {

// The striped rows' colour is parsed from the RowColors::RowColor string; white is the other
// stripe.
const QColor RowColor = QColor::fromString(QLatin1String(RowColors::RowColor));
const QColor White = QColor(Qt::white);

/// One of the four list converters with a way to store a list of its records in the context
/// and to make a record of its type.
struct ListConverter
{
    // Makes a fresh converter, so each test gets one not shared with any other.
    std::function<std::unique_ptr<ValueConverter>()> create;
    /// Stores `count` new records (none: no list) in the context and gives them as values.
    std::function<QVariantList(std::optional<int> count)> storeList;
    /// A new record, not in any list.
    std::function<QVariant()> stranger;
};

// store is a pointer to one of ApplicationContext's list setters. storeList with no count hands
// the setter std::nullopt, which means no list at all; otherwise it makes count new records,
// stores them as the current list and returns the same shared_ptrs as values, so the rows are the
// very objects the list holds.
template <class Converter, class Record>
ListConverter MakeListConverter(void (ApplicationContext::*store)(OptionalList<Record>))
{
    return {[] { return std::make_unique<Converter>(); },
            [store](std::optional<int> count) {
                QVariantList values;
                if (!count) {
                    (ApplicationContext::Instance().*store)(std::nullopt);
                    return values;
                }
                RecordList<Record> list;
                for (int i = 0; i < *count; ++i) {
                    list.append(std::make_shared<Record>());
                    values.append(QVariant::fromValue(list.last()));
                }
                (ApplicationContext::Instance().*store)(list);
                return values;
            },
            [] { return QVariant::fromValue(std::make_shared<Record>()); }};
}

// Any name other than the first three gives the Group converter.
ListConverter ListConverterNamed(const QString &name)
{
    if (name == QLatin1String("DateRange"))
        return MakeListConverter<DateRangeRowColorConverter>(&ApplicationContext::SetDateRangeList);
    if (name == QLatin1String("WorkItem"))
        return MakeListConverter<WorkItemRowColorConverter>(&ApplicationContext::SetWorkItemList);
    if (name == QLatin1String("Patient"))
        return MakeListConverter<PatientRowColorConverter>(&ApplicationContext::SetPatientList);
    return MakeListConverter<GroupRowColorConverter>(&ApplicationContext::SetGroupList);
}

// Adds one data row per converter kind, named as ListConverterNamed expects.
void AddListConverterColumn()
{
    QTest::addColumn<QString>("converter");
    for (const char *name : {"DateRange", "WorkItem", "Patient", "Group"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

} // namespace

class TestRowColorConverters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test function gets a new FakeServices, made before it runs and destroyed after it.
    void init() { m_services = std::make_unique<FakeServices>(); }
    void cleanup() { m_services.reset(); }

    void zebraByIdentity_data() { AddListConverterColumn(); }
    // A record's colour follows its position in the stored list: positions 0 and 2 get RowColor
    // and position 1 gets white. A new record of the same type is not in the list, so it gets
    // white even though it equals the others, which shows the lookup is by object and not by
    // value.
    void zebraByIdentity()
    {
        QFETCH(QString, converter);
        const ListConverter kind = ListConverterNamed(converter);
        const auto rows = kind.storeList(3);
        const auto colors = kind.create();

        QCOMPARE(colors->Convert(rows[0]).value<QColor>(), RowColor);
        QCOMPARE(colors->Convert(rows[1]).value<QColor>(), White);
        QCOMPARE(colors->Convert(rows[2]).value<QColor>(), RowColor);
        // An equal record that is not the list's own object, and no record at all.
        QCOMPARE(colors->Convert(kind.stranger()).value<QColor>(), White);
        QCOMPARE(colors->Convert(QVariant()).value<QColor>(), White);
    }

    void emptyOrAbsentListGivesWhite_data() { AddListConverterColumn(); }
    void emptyOrAbsentListGivesWhite()
    {
        QFETCH(QString, converter);
        const ListConverter kind = ListConverterNamed(converter);
        const auto colors = kind.create();
        // The converter is made before any list is stored and the row comes from a one-item list.
        // Replacing that list by an empty one, then by no list, turns the same row white, so the
        // current list is read at every Convert.
        const QVariant row = kind.storeList(1).first();

        kind.storeList(0);
        QCOMPARE(colors->Convert(row).value<QColor>(), White);
        kind.storeList(std::nullopt);
        QCOMPARE(colors->Convert(row).value<QColor>(), White);
    }

    void refusesOtherRecordTypes_data() { AddListConverterColumn(); }
    void refusesOtherRecordTypes()
    {
        QFETCH(QString, converter);
        const auto colors = ListConverterNamed(converter).create();
        // A ReferenceItem is none of the four record types, so Convert throws; ConvertBack is not
        // implemented for any of them.
        const auto other = QVariant::fromValue(std::make_shared<WebApis::ShareModels::ReferenceItem>());
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, colors->Convert(other));
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, colors->ConvertBack(White));
    }

    void indexColors_data()
    {
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QColor>("expected");
        // Even indexes, negative ones included, get RowColor: 0 and -2 are striped, while 1 and -1
        // are white.
        QTest::newRow("0") << QVariant(0) << RowColor;
        QTest::newRow("1") << QVariant(1) << White;
        QTest::newRow("-1") << QVariant(-1) << White;
        QTest::newRow("-2") << QVariant(-2) << RowColor;
        // With no index at all the row is white instead of causing an error.
        QTest::newRow("absent") << QVariant() << White;
    }
    void indexColors()
    {
        QFETCH(QVariant, index);
        QFETCH(QColor, expected);
        // A fresh IndexRowColorConverter is used per row; it needs no stored list.
        QCOMPARE(IndexRowColorConverter().Convert(index).value<QColor>(), expected);
    }

private:
    // The fake services for the current test function, set by init and cleared by cleanup.
    std::unique_ptr<FakeServices> m_services;
};

QTEST_GUILESS_MAIN(TestRowColorConverters)
#include "tst_rowcolorconverters.moc"
