// SPDX-License-Identifier: MIT
// The records' inheritance and field order, which casts and the JSON mapping rely on.
#include "records/datedrecord.h"
#include "records/daterangerecord.h"
#include "records/extendedcredentials.h"
#include "records/fileattachmentdetails.h"
#include "records/groupentry.h"
#include "records/patientfile.h"
#include "records/referenceitem.h"

#include <QTest>

using namespace WebApis::ShareModels;

// Compile-time checks of the record chain: each derived record binds to a reference of its base,
// which the cast test below relies on.
static_assert(std::is_base_of_v<IFileAttachment, FileAttachment>);
static_assert(std::is_base_of_v<FileAttachment, FileAttachmentDetails>);
static_assert(std::is_base_of_v<FileAttachment, PatientFile>);
static_assert(std::is_base_of_v<GroupItem, GroupEntry>);
static_assert(std::is_base_of_v<LoginCredentials, ExtendedCredentials>);
// ExtendedCredentials has no default constructor, so every one is built from its three strings, as
// in the constructor test below.
static_assert(!std::is_default_constructible_v<ExtendedCredentials>);
// IFileAttachment cannot be constructed on its own; the dynamic_cast below also requires it to be
// a polymorphic type, or the test would not compile.
static_assert(!std::is_constructible_v<IFileAttachment>, "a contract, not a record");

// Collects the names ForEachField visits for Record, in visiting order; the field values passed
// alongside are ignored.
template <class Record>
static QStringList FieldNames()
{
    QStringList names;
    // The string_view is read by data and size because it need not end in a null.
    ForEachField<Record>([&](std::string_view name, auto) { names.append(QString::fromLatin1(name.data(), name.size())); });
    return names;
}

class TestRecordChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldsInDeclarationOrder_data()
    {
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QString>("expected");
        // The first thirteen names match PatientFile's, as both derive from FileAttachment; Flag
        // and the two detail numbers come after them.
        QTest::newRow("FileAttachmentDetails") << FieldNames<FileAttachmentDetails>()
            << "Content FileName Description FileType Date Text1 Text2 Number1 Number2 PatientCode "
               "ReferenceItemId Text3 PatientId Flag DetailNumber1 DetailNumber2";
        QTest::newRow("PatientFile") << FieldNames<PatientFile>()
            << "Content FileName Description FileType Date Text1 Text2 Number1 Number2 PatientCode "
               "ReferenceItemId Text3 PatientId";
        QTest::newRow("PatientSummary") << FieldNames<PatientSummary>()
            << "PrimaryNumber SecondaryNumber FamilyName GivenName AddressPart3 PatientCode Reference "
               "Text1 Text2 AddressPart1 PatientId Text3 AddressPart2";
        QTest::newRow("DateRangeRecord") << FieldNames<DateRangeRecord>() << "Date1 Date2 Text1 Text2 Patient";
        QTest::newRow("GroupEntry") << FieldNames<GroupEntry>() << "Id Text1 Text2";
        // UserName and Password lead, even though the constructor takes Text first.
        QTest::newRow("ExtendedCredentials") << FieldNames<ExtendedCredentials>() << "UserName Password Flag Text";
        QTest::newRow("DatedRecord") << FieldNames<DatedRecord>() << "Number Text Date Text1 Text2 Text3 Text4";
    }
    void fieldsInDeclarationOrder()
    {
        QFETCH(QStringList, actual);
        QFETCH(QString, expected);
        // Each expected list is written as one space-separated string and split here, so no field
        // name may contain a space.
        QCOMPARE(actual, expected.split(QLatin1Char(' ')));
    }

    void derivedRecordIsUsableAsItsBase()
    {
        FileAttachmentDetails details;
        details.FileName = QStringLiteral("dictation.wav");
        details.Flag = true;
        // Binding the derived record to the base reference makes no copy, so FileName read through
        // it is the value set on details.
        IFileAttachment &contract = details;
        QCOMPARE(contract.FileName, QStringLiteral("dictation.wav"));
        // Casting back through the base reference gives the very same object.
        QVERIFY(dynamic_cast<FileAttachmentDetails *>(&contract) == &details);
    }

    void extendedCredentialsSetsTextUserAndPassword()
    {
        // The constructor takes text, user name and password in that order, unlike the field order
        // checked above; Flag stays false.
        const ExtendedCredentials credentials(QStringLiteral("t"), QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(credentials.Text, QStringLiteral("t"));
        QCOMPARE(credentials.UserName, QStringLiteral("u"));
        QCOMPARE(credentials.Password, QStringLiteral("p"));
        QCOMPARE(credentials.Flag, false);
    }

    void referenceItemTextFormIsItsLabel()
    {
        ReferenceItem item;
        // A fresh item's text form is a null QString, not merely an empty one.
        QVERIFY(item.ToString().isNull());
        item.Label = QStringLiteral("Cardiology");
        QCOMPARE(item.ToString(), QStringLiteral("Cardiology"));
    }
};

// No QCoreApplication is created; these checks need none.
QTEST_APPLESS_MAIN(TestRecordChain)
#include "tst_recordchain.moc"
