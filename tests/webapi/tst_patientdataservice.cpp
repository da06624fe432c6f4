// SPDX-License-Identifier: MIT
// The reads of PatientDataService against the hospital server.
#include "tests/support/serverfixture.h"

#include "webapi/patientdataservice.h"

#include <QTest>
#include <QUrl>

#include <functional>

using namespace TornelAppsDoctorWebApi;
using Runtime::Decimal;

namespace {

using Read = std::function<QString(PatientDataService &)>;

// Tests the patient reads of PatientDataService against the hospital server fixture. Each test
// signs in first, except where the signed-out case is itself tested. Each test then checks the
// last target in the server's journal and the entries of a remote log recorded from init onward.
// The Describe overloads reduce a patient or a record list to one short string, which lets one
// data-driven test hold reads with different result types. Further tests cover how a Decimal group
// id is rounded into the route, and how identifiers are percent-encoded into a single segment or
// not sent at all. Others check that a failed read leaves exactly one log entry.
QString Describe(const std::shared_ptr<PatientRecord> &patient)
{
    return patient ? patient->FamilyName : QStringLiteral("null");
}

// An absent list reads "null". Otherwise the result is the count, a colon and the text of the
// first record, for example "10: Müller", or "0: " for an empty list.
template <class Record, class First>
QString Describe(const std::optional<WebApis::ShareModels::RecordList<Record>> &list, First first)
{
    if (!list)
        return QStringLiteral("null");
    return QStringLiteral("%1: %2").arg(list->size()).arg(list->isEmpty() ? QString() : first(*list->first()));
}

QString FamilyName(const PatientRecord &patient)
{
    return patient.FamilyName;
}

QString Label(const WebApis::ShareModels::ReferenceItem &item)
{
    return item.Label;
}

// Parse's result is dereferenced unchecked; it is used only on the literal texts of the data rows.
Decimal Dec(const char16_t *text)
{
    return *Decimal::Parse(text);
}

} // namespace

Q_DECLARE_METATYPE(Read)

class TestPatientDataService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ServerFixture>();
        QVERIFY(m_fixture->started);
        // The recorder starts before any read, so every failure a test causes is counted.
        m_log = m_fixture->RecordRemoteLog();
    }
    void cleanup()
    {
        m_fixture.reset();
    }

    void readsTheirRouteAndResult_data()
    {
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("result");

        QTest::newRow("patient by identifier")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetPatientByIdentifierAsync("P-0002"))); })
            << "/api/patients/P-0002" << QString::fromUtf8("Ødegaard");
        QTest::newRow("patient by number")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetPatientByIdAsync(1003))); })
            << "/api/patientsbyid/1003" << QString::fromUtf8("Dvořák");
        QTest::newRow("default patient list")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetDefaultPatientListAsync(1)), FamilyName); })
            << "/api/grouppatients/1" << QString::fromUtf8("10: Müller");
        QTest::newRow("patient list through the caller's route") << Read([](auto &s) {
            // The caller gives the route without a leading slash, yet the recorded target is
            // "/api/grouppatients/3".
            return Describe(QCoro::waitFor(s.GetPatientListAsync(3, "api/grouppatients/")), FamilyName);
        }) << "/api/grouppatients/3" << QString::fromUtf8("6: Weiß");
        QTest::newRow("user mode") << Read([](auto &s) { return QString::number(QCoro::waitFor(s.GetUserModeAsync())); })
                                   << "/api/users/current/mode" << "2";
        QTest::newRow("user patient list")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetUserPatientListAsync()), FamilyName); })
            << "/api/users/current/patients" << QString::fromUtf8("10: Müller");
        QTest::newRow("reference data")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetReferenceDataAsync()), Label); })
            << "/api/referencedata" << "6: Arztbrief";
        QTest::newRow("work items") << Read([](auto &s) {
            return Describe(QCoro::waitFor(s.GetWorkItemsAsync()), [](const WorkItem &w) {
                return QStringLiteral("%1 %2 %3").arg(w.Number2).arg(w.Text2).arg(w.ReferenceItemId);
            });
        }) << "/api/workitems" << "5: 501 Arztbrief Entlassung 1";
        QTest::newRow("secondary reference data")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetSecondaryReferenceDataAsync()), Label); })
            << "/api/secondaryrefs" << "2: Ambulant";
        QTest::newRow("current patient")
            << Read([](auto &s) { return Describe(QCoro::waitFor(s.GetCurrentPatientAsync())); })
            << "/api/currentpatient" << "Nowak";
    }
    void readsTheirRouteAndResult()
    {
        QFETCH(Read, read);
        QFETCH(QString, target);
        QFETCH(QString, result);
        QCOMPARE(m_fixture->SignIn(), 0);
        PatientDataService service;

        QCOMPARE(read(service), result);
        // Only the last request is checked, since the sign-in comes first in the journal.
        QCOMPARE(QString::fromStdString(m_fixture->server.Journal().Requests().back().target), target);
        // A successful read logs nothing.
        QVERIFY(m_log->entries.isEmpty());
    }

    void groupIdentifierIsRoundedHalfToEven_data()
    {
        QTest::addColumn<Decimal>("groupId");
        QTest::addColumn<QString>("target");
        // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2, while 2.51 is
        // above the tie and gives 3.
        QTest::newRow("2.5") << Dec(u"2.5") << "/api/grouppatients/2";
        QTest::newRow("3.5") << Dec(u"3.5") << "/api/grouppatients/4";
        QTest::newRow("7") << Dec(u"7") << "/api/grouppatients/7";
        QTest::newRow("-2.5") << Dec(u"-2.5") << "/api/grouppatients/-2";
        QTest::newRow("2.51") << Dec(u"2.51") << "/api/grouppatients/3";
        // 4294967296 is 2^32 and even, so the tie rounds down, and the route shows the id is not
        // cut to 32 bits.
        QTest::newRow("beyond 32 bits") << Dec(u"4294967296.5") << "/api/grouppatients/4294967296";
    }
    void groupIdentifierIsRoundedHalfToEven()
    {
        QFETCH(Decimal, groupId);
        QFETCH(QString, target);
        QCOMPARE(m_fixture->SignIn(), 0);
        QCoro::waitFor(PatientDataService().GetPatientListAsync(groupId, "api/grouppatients/"));
        QCOMPARE(QString::fromStdString(m_fixture->server.Journal().Requests().back().target), target);
    }

    void groupIdentifierBeyond64BitsFailsWithoutRequest()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        // 9223372036854775807 is 2^63−1 and odd, so this tie rounds up to 2^63, one past the
        // largest 64-bit value. The read returns nothing without a request and logs one entry.
        QVERIFY(!QCoro::waitFor(PatientDataService().GetPatientListAsync(Dec(u"9223372036854775807.5"), "api/grouppatients/")));
        QCOMPARE(m_fixture->server.Journal().Requests().size(), size_t(1)); // the sign-in only
        QCOMPARE(m_log->entries.size(), 1);
    }

    void identifierArrivesAsOneSegment_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("result");
        QTest::newRow("slash") << "a/b" << "null";
        QTest::newRow("question mark") << "x?y=1" << "null";
        QTest::newRow("hash") << "#7" << "null";
        QTest::newRow("spaces") << "two  words " << "null";
        // The decoded segment must equal "50%25" itself, which holds only if the '%' was escaped
        // as %25.
        QTest::newRow("percent") << "50%25" << "null";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Müller-Łukasz") << "null";
        // The slashes are escaped, so these dot segments stay inside one segment and cannot climb
        // the path.
        QTest::newRow("dot segments inside") << "../../token" << "null";
        // An empty identifier is still sent, as a target ending right after the prefix.
        QTest::newRow("empty is sent") << "" << "null";
        // The server finds this patient, so the escaped segment decodes back to the exact
        // identifier.
        QTest::newRow("a known patient") << QString::fromUtf8("VB/2024 #7?ü") << "Van den Berg";
    }
    void identifierArrivesAsOneSegment()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, result);
        QCOMPARE(m_fixture->SignIn(), 0);

        QCOMPARE(Describe(QCoro::waitFor(PatientDataService().GetPatientByIdentifierAsync(identifier))), result);
        const QByteArray target = QByteArray::fromStdString(m_fixture->server.Journal().Requests().back().target);
        const QByteArray prefix = "/api/patients/";
        QVERIFY2(target.startsWith(prefix), target);
        const QByteArray segment = target.mid(prefix.size());
        // No raw '/', '?' or '#' may remain, any of which would split the path or start a query or
        // fragment.
        QVERIFY2(!segment.contains('/') && !segment.contains('?') && !segment.contains('#'), segment);
        QCOMPARE(QUrl::fromPercentEncoding(segment), identifier);
    }

    // Nothing is sent. A null identifier is a failed read (one entry); no patient can be asked
    // for by a dot segment, which the server is not asked about but answers as "none".
    void identifierThatCannotBeASegmentIsNotSent_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("failed");
        QTest::newRow("null") << QString() << true;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
    }
    void identifierThatCannotBeASegmentIsNotSent()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, failed);
        QCOMPARE(m_fixture->SignIn(), 0);
        // The outcome is preset to the opposite of what is expected, so the check below proves
        // this call set it.
        m_fixture->session->SetLastReadOutcome(failed ? ReadOutcome::Answered : ReadOutcome::Failed);
        QCOMPARE(QCoro::waitFor(PatientDataService().GetPatientByIdentifierAsync(identifier)), nullptr);
        QCOMPARE(m_fixture->server.Journal().Requests().size(), size_t(1)); // the sign-in only
        // A null identifier counts as Failed; a dot segment counts as Answered with no patient.
        QCOMPARE(int(m_fixture->session->LastReadOutcome()), int(failed ? ReadOutcome::Failed : ReadOutcome::Answered));
        QCOMPARE(m_log->entries.size(), failed ? 1 : 0);
        if (failed)
            QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::PatientDataService"));
    }

    void failedDefaultListLeavesExactlyOneEntry()
    {
        QCOMPARE(m_fixture->SignIn(), 0);
        Hospital::RouteSwitch failure;
        failure.status = 500;
        // The switch makes the group-patient route answer 500.
        m_fixture->server.Switches().Set("/api/grouppatients/", failure);
        QVERIFY(!QCoro::waitFor(PatientDataService().GetDefaultPatientListAsync(1)));
        // The failure leaves exactly one entry, named for PatientDataService.
        QCOMPARE(m_log->entries.size(), 1);
        QCOMPARE(m_log->entries[0].first, QStringLiteral("TornelAppsDoctorWebApi::PatientDataService"));
    }

    void failedUserModeIsZero_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("signed out") << false << QByteArray();
        QTest::newRow("JSON null is no number") << true << QByteArray("null");
    }
    void failedUserModeIsZero()
    {
        QFETCH(bool, signedIn);
        QFETCH(QByteArray, body);
        if (signedIn)
            QCOMPARE(m_fixture->SignIn(), 0);
        Hospital::RouteSwitch reply;
        // The route's body is replaced; in the second row it is JSON null, which is not a number.
        reply.body = body.toStdString();
        m_fixture->server.Switches().Set("/api/users/current/mode", reply);
        // A failed mode read yields 0 instead of throwing, whether the caller is signed out or the
        // reply is not a number.
        QCOMPARE(QCoro::waitFor(PatientDataService().GetUserModeAsync()), 0);
        QCOMPARE(m_log->entries.size(), 1);
    }

private:
    std::unique_ptr<ServerFixture> m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log;
};

QTEST_GUILESS_MAIN(TestPatientDataService)
#include "tst_patientdataservice.moc"
