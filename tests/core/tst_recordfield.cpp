// SPDX-License-Identifier: MIT
#include "core/applicationcontext.h"
#include "core/recordfieldreader.h"
#include "core/recordvariant.h"
#include "platform/runtime/exceptions.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module, so that the engine in screenListBecomesRowsInLayout can
// resolve "import QoAppMobile.Core" and the RecordField type.
Q_IMPORT_QML_PLUGIN(QoAppMobile_CorePlugin)

using QoAppMobile::Core::OptionalList;
using QoAppMobile::Core::RecordField;
using namespace TornelAppsDoctorWebApi;

namespace {
// Each call makes a new WorkItem with text, flag and date set, so two calls give equal but
// distinct objects.
std::shared_ptr<WorkItem> Item()
{
    auto item = std::make_shared<WorkItem>();
    item->Text2 = QStringLiteral("Discharge letter");
    item->Flag = true;
    item->Date = QDateTime(QDate(2026, 1, 10), QTime(9, 0));
    return item;
}

std::shared_ptr<WebApis::ShareModels::PatientSummary> Summary()
{
    auto patient = std::make_shared<WebApis::ShareModels::PatientSummary>();
    patient->PatientCode = QStringLiteral("P-0002");
    return patient;
}
} // namespace

// The layouts read the fields that no converter shows through RecordField, and take a
// screen's list as the list view's rows.
class TestRecordField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows reach fields declared on the record's own type and on its base types, a nested
    // record, and records that are missing altogether.
    void readsOwnAndBaseFields_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        const auto item = Item();
        auto undated = Item();
        // With the optional Date emptied, Read is expected to give an invalid QVariant rather than
        // an invalid QDateTime.
        undated->Date.reset();
        auto entry = std::make_shared<DateRangeEntry>();
        entry->Patient = Summary();
        auto patient = std::make_shared<PatientRecord>();
        patient->FamilyName = QStringLiteral("Søndergaard");

        QTest::newRow("text of the base record") << QVariant::fromValue(item) << "Text2" << QVariant("Discharge letter");
        QTest::newRow("flag two bases down") << QVariant::fromValue(item) << "Flag" << QVariant(true);
        QTest::newRow("date") << QVariant::fromValue(item) << "Date" << QVariant(*item->Date);
        QTest::newRow("no date") << QVariant::fromValue(undated) << "Date" << QVariant();
        // The expected value wraps the very shared_ptr held in entry->Patient, so this row checks
        // that Read hands out the record's own nested object and not a copy.
        QTest::newRow("nested record, the same object")
            << QVariant::fromValue(entry) << "Patient" << QVariant::fromValue(entry->Patient);
        QTest::newRow("patient of a list") << QVariant::fromValue(patient) << "FamilyName" << QVariant("Søndergaard");
        // A null shared_ptr and an empty QVariant are both tolerated and read as an invalid
        // QVariant; only the refusesWhatIsNoField rows throw.
        QTest::newRow("null record") << QVariant::fromValue(std::shared_ptr<WorkItem>()) << "Text2" << QVariant();
        QTest::newRow("no record") << QVariant() << "Text2" << QVariant();
    }
    void readsOwnAndBaseFields()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QCOMPARE(RecordField().Read(record, field), expected);
    }

    void refusesWhatIsNoField_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("field");
        // A field name that does not exist and a value that is not a record both throw, instead of
        // quietly reading as empty like a null record.
        QTest::newRow("misspelt field") << QVariant::fromValue(Item()) << "Text22";
        QTest::newRow("not a record") << QVariant(QStringLiteral("text")) << "Text2";
    }
    void refusesWhatIsNoField()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, field);
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, RecordField().Read(record, field));
    }

    void screenListBecomesRowsInLayout()
    {
        const auto first = Item();
        // A RecordList converts into the OptionalList that a screen holds.
        const OptionalList<WorkItem> items = WebApis::ShareModels::RecordList<WorkItem>{first, Item()};
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // rows is bound to list, so firstText and error are evaluated again once the test sets
        // list; error catches the exception thrown into QML and keeps its message.
        component.setData(R"(
            import QtQml
            import QoAppMobile.Core
            QtObject {
                property var list: []
                property var rows: list
                property string firstText: field.Read(rows[0], "Text2")
                property string error: {
                    try { field.Read(rows[0], "Nope"); return "" } catch (e) { return e.message }
                }
                property RecordField field: RecordField {}
            }
        )", QUrl());
        // QVERIFY2 prints the component's errors if the QML does not compile or the plugin is not
        // found.
        std::unique_ptr<QObject> layout(component.create());
        QVERIFY2(layout, qPrintable(component.errorString()));

        // The OptionalList must convert to a QVariantList whose items are the list's own
        // shared_ptrs, which is what the rows[0] comparison checks; an empty OptionalList gives an
        // empty list.
        const QVariantList rows = QVariant::fromValue(items).value<QVariantList>();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value<std::shared_ptr<WorkItem>>(), first);
        QVERIFY(QVariant::fromValue(OptionalList<WorkItem>()).value<QVariantList>().isEmpty());

        // Setting list after creation sets off the bindings that read rows[0].
        layout->setProperty("list", rows);
        QCOMPARE(layout->property("firstText").toString(), QStringLiteral("Discharge letter"));
        // A C++ exception from Read reaches QML as a JavaScript error whose message contains the
        // exception type's name.
        QVERIFY(layout->property("error").toString().contains(QLatin1String("InvalidOperationException")));
    }
};

QTEST_GUILESS_MAIN(TestRecordField)
#include "tst_recordfield.moc"
