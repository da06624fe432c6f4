// SPDX-License-Identifier: MIT
// The response records read as the server sends them, and used as their base records.
#include "records/jsonreader.h"
#include "webapi/apierrorbody.h"
#include "webapi/daterangeentry.h"
#include "webapi/grouprecord.h"
#include "webapi/patientrecord.h"
#include "webapi/workitem.h"

#include <QTest>

using namespace WebApis::ShareModels;
using namespace TornelAppsDoctorWebApi;

static_assert(std::is_base_of_v<IFileAttachment, WorkItem> && std::is_base_of_v<FileAttachment, WorkItem>);
static_assert(std::is_base_of_v<PatientSummary, PatientRecord>);
static_assert(std::is_base_of_v<GroupItem, GroupRecord>);
static_assert(std::is_base_of_v<DateRangeRecord, DateRangeEntry>);

class TestResponseRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void patientListItemsAreSummaries()
    {
        const auto list = JsonReader::Read<std::optional<RecordList<PatientRecord>>>(
            R"([{"patientId":7,"familyName":"Muster"},{"patientId":8}])");
        QCOMPARE(list->size(), 2);
        const std::shared_ptr<PatientSummary> summary = list->at(0);
        QCOMPARE(summary->PatientId, 7);
        QCOMPARE(&list->at(0)->ToSharedRecord(), summary.get());
    }

    void workItemIsAFileAttachment()
    {
        const auto item = JsonReader::Read<std::shared_ptr<WorkItem>>(
            R"({"fileName":"a.wav","number2":12,"flag":true,"detailNumber2":3})");
        const IFileAttachment &contract = *item;
        QCOMPARE(contract.FileName, QStringLiteral("a.wav"));
        const FileAttachment &attachment = *item;
        QCOMPARE(attachment.Number2, 12);
        QCOMPARE(item->ToSharedRecord().Flag, true);
        QCOMPARE(item->DetailNumber2, 3);
    }

    void groupRecordIsAGroupItem()
    {
        const auto groups = JsonReader::Read<std::optional<RecordList<GroupRecord>>>(R"([{"id":3.5,"text1":"Ward"}])");
        const GroupItem &item = *groups->at(0);
        QCOMPARE(item.Id.ToString(), QStringLiteral("3.5"));
        QCOMPARE(item.Text1, QStringLiteral("Ward"));
    }

    // The reader creates the declared type: the nested patient is a summary, not a record.
    void dateRangeEntryPatientIsASummary()
    {
        const auto entry = JsonReader::Read<std::shared_ptr<DateRangeEntry>>(R"({"patient":{"patientId":5}})");
        QVERIFY(entry->Patient);
        QCOMPARE(entry->Patient->PatientId, 5);
        QVERIFY(!dynamic_cast<PatientRecord *>(entry->Patient.get()));
    }

    void errorBodyMessage()
    {
        QCOMPARE(JsonReader::Read<std::shared_ptr<ApiErrorBody>>(R"({"Message":"disk full"})")->Message,
                 QStringLiteral("disk full"));
    }
};

QTEST_APPLESS_MAIN(TestResponseRecords)
#include "tst_responserecords.moc"
