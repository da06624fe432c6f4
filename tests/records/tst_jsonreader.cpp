// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"
#include "records/daterangerecord.h"
#include "records/fileattachmentdetails.h"
#include "records/groupitem.h"
#include "records/jsonreader.h"
#include "records/referenceitem.h"

#include <QTest>

using namespace WebApis::ShareModels;

using OptionalInt = std::optional<int>;
// Registers std::optional<int> with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(OptionalInt)

class TestJsonReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Missing keys keep defaults, null is null, empty stays empty, keys match in any case.
    void referenceItem_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<OptionalInt>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");

        // Missing keys leave the optional empty and both strings null.
        QTest::newRow("empty object") << QByteArray("{}") << OptionalInt() << QString() << QString();
        QTest::newRow("camel case") << QByteArray(R"({"id":5,"label":"Cardiology","code":"C1"})") << OptionalInt(5)
                                    << "Cardiology" << "C1";
        QTest::newRow("pascal case") << QByteArray(R"({"Id":5,"Label":"Cardiology","Code":"C1"})") << OptionalInt(5)
                                     << "Cardiology" << "C1";
        // JSON null reads like a missing key: an empty optional and null strings.
        QTest::newRow("nulls") << QByteArray(R"({"id":null,"label":null,"code":null})") << OptionalInt() << QString()
                               << QString();
        // An empty JSON string gives an empty but non-null QString.
        QTest::newRow("empty text") << QByteArray(R"({"label":""})") << OptionalInt() << QString("") << QString();
        // Unknown keys are skipped whole, including nested objects, arrays and nulls.
        QTest::newRow("unknown keys skipped") << QByteArray(R"({"extra":{"a":[1,{"b":null}]},"code":"X","more":2})")
                                              << OptionalInt() << QString() << "X";
        QTest::newRow("escapes and non-ASCII") << QByteArray("{\"label\":\"K\\u00f6ln \\\"Nord\\\" \\\\ ü\"}") << OptionalInt()
                                               << QString::fromUtf8("Köln \"Nord\" \\ ü") << QString();
        // Whitespace around tokens is allowed, and negative integers are read.
        QTest::newRow("whitespace") << QByteArray(" {\n \"id\" : -3 ,\t\"code\":\"c\" }\n") << OptionalInt(-3)
                                    << QString() << "c";
    }
    void referenceItem()
    {
        QFETCH(QByteArray, json);
        const auto item = JsonReader::Read<std::shared_ptr<ReferenceItem>>(json);
        QVERIFY(item);
        QTEST(item->Id, "id");
        QFETCH(QString, label);
        QCOMPARE(item->Label, label);
        // Checked separately because QString equality treats null and empty as equal.
        QCOMPARE(item->Label.isNull(), label.isNull());
        QFETCH(QString, code);
        QCOMPARE(item->Code, code);
        QCOMPARE(item->Code.isNull(), code.isNull());
    }

    void defaultsOfEveryFieldKind()
    {
        // With {} every field keeps its default: null bytes and text, an empty date, 0 and false.
        const auto item = JsonReader::Read<std::shared_ptr<FileAttachmentDetails>>("{}");
        QVERIFY(item->Content.isNull());
        QVERIFY(item->FileName.isNull());
        QVERIFY(!item->Date);
        QCOMPARE(item->PatientId, 0);
        QCOMPARE(item->Flag, false);
    }

    void fieldKinds()
    {
        // Content is Base64, the date is ISO 8601 with milliseconds and Z, and the two ints sit at
        // both ends of the 32-bit range.
        const auto item = JsonReader::Read<std::shared_ptr<FileAttachmentDetails>>(
            R"({"content":"AAEC/w==","date":"2024-03-01T08:30:00.250Z","patientId":2147483647,
                "number2":-2147483648,"flag":true,"fileName":"a.wav"})");
        QCOMPARE(item->Content, QByteArray("\x00\x01\x02\xff", 4));
        QCOMPARE(*item->Date, QDateTime(QDate(2024, 3, 1), QTime(8, 30, 0, 250), Qt::UTC));
        QCOMPARE(item->PatientId, 2147483647);
        // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int before it
        // is negated.
        QCOMPARE(item->Number2, -2147483647 - 1);
        QCOMPARE(item->Flag, true);
        QCOMPARE(item->FileName, QStringLiteral("a.wav"));
    }

    // Decimals come from the number's own digits: nothing is lost on the way back to text.
    void decimalsAreExact_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray(R"({"id":7})") << "7";
        // Trailing zeros are kept, so 2.50 does not come back as 2.5.
        QTest::newRow("places kept") << QByteArray(R"({"id":2.50})") << "2.50";
        // Twenty integer digits exceed what a double holds exactly, so a double-based path would
        // lose them.
        QTest::newRow("beyond double") << QByteArray(R"({"id":12345678901234567890.123})") << "12345678901234567890.123";
        QTest::newRow("negative") << QByteArray(R"({"id":-0.1})") << "-0.1";
    }
    void decimalsAreExact()
    {
        QFETCH(QByteArray, json);
        // Id is compared through ToString, which must give back the digits as they were read.
        QTEST(JsonReader::Read<std::shared_ptr<GroupItem>>(json)->Id.ToString(), "text");
    }

    // A malformed or wrongly typed reply is a clear failure, never a crash or a silent default.
    void failures_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("truncated") << QByteArray(R"({"patientId":1)");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("empty") << QByteArray("");
        // Text after the top-level value is rejected, not ignored.
        QTest::newRow("trailing text") << QByteArray(R"({"patientId":1} x)");
        // Types are strict: a quoted number is no int, and a fraction is not truncated.
        QTest::newRow("text for int") << QByteArray(R"({"patientId":"1"})");
        QTest::newRow("fraction for int") << QByteArray(R"({"patientId":1.5})");
        // One past the largest 32-bit int, so it overflows int.
        QTest::newRow("int overflow") << QByteArray(R"({"patientId":2147483648})");
        // null is refused for int and bool fields, unlike the optional and string fields.
        QTest::newRow("null for int") << QByteArray(R"({"patientId":null})");
        QTest::newRow("number for text") << QByteArray(R"({"fileName":5})");
        QTest::newRow("null for bool") << QByteArray(R"({"flag":null})");
        QTest::newRow("bad date") << QByteArray(R"({"date":"yesterday"})");
        QTest::newRow("bad Base64") << QByteArray(R"({"content":"!!"})");
        // A record must be a JSON object.
        QTest::newRow("array for record") << QByteArray("[]");
        QTest::newRow("text for record") << QByteArray(R"("x")");
    }
    void failures()
    {
        QFETCH(QByteArray, json);
        // Every row must throw Runtime::Exception or a type derived from it.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, JsonReader::Read<std::shared_ptr<FileAttachmentDetails>>(json));
    }

    void topLevelValues()
    {
        QCOMPARE(JsonReader::Read<QString>(R"("595")"), QStringLiteral("595"));
        // null gives a null QString, while "" gives an empty, non-null one.
        QVERIFY(JsonReader::Read<QString>("null").isNull());
        const QString empty = JsonReader::Read<QString>(R"("")");
        QVERIFY(empty.isEmpty() && !empty.isNull());
        QCOMPARE(JsonReader::Read<int>("3"), 3);
        QCOMPARE(JsonReader::Read<Runtime::Decimal>("4.10").ToString(), QStringLiteral("4.10"));
        // For shared pointers and optional lists, null reads as empty rather than failing.
        QVERIFY(!JsonReader::Read<std::shared_ptr<ReferenceItem>>("null"));
        QVERIFY(!JsonReader::Read<std::optional<RecordList<ReferenceItem>>>(" null "));
        // Two top-level values count as trailing text.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, JsonReader::Read<QString>(R"("a" "b")"));
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, JsonReader::Read<int>("[1]"));
    }

    void listKeepsOrderAndNullItems()
    {
        const auto list = JsonReader::Read<std::optional<RecordList<ReferenceItem>>>(
            R"([{"id":1},null,{"id":2,"label":"b"}])");
        QVERIFY(list);
        QCOMPARE(list->size(), 3);
        QCOMPARE(list->at(0)->Id, OptionalInt(1));
        // A null item keeps its place in the list as an empty pointer and is not dropped.
        QVERIFY(!list->at(1));
        QCOMPARE(list->at(2)->Label, QStringLiteral("b"));
        QVERIFY(JsonReader::Read<std::optional<RecordList<ReferenceItem>>>("[]")->isEmpty());
        // A number where a record is expected fails the whole list.
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, JsonReader::Read<std::optional<RecordList<ReferenceItem>>>("[1]"));
    }

    void nestedRecord()
    {
        const auto entry = JsonReader::Read<std::shared_ptr<DateRangeRecord>>(
            R"({"date1":null,"patient":{"familyName":"Muster","patientId":42},"text1":"t"})");
        // A null date leaves the optional empty.
        QVERIFY(!entry->Date1);
        QVERIFY(entry->Patient);
        QCOMPARE(entry->Patient->FamilyName, QStringLiteral("Muster"));
        QCOMPARE(entry->Patient->PatientId, 42);
        QCOMPARE(entry->Text1, QStringLiteral("t"));
        // A null nested record gives an empty pointer.
        QVERIFY(!JsonReader::Read<std::shared_ptr<DateRangeRecord>>(R"({"patient":null})")->Patient);
    }
};

QTEST_APPLESS_MAIN(TestJsonReader)
#include "tst_jsonreader.moc"
