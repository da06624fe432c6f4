// SPDX-License-Identifier: MIT
#include "core/recorddatecomparer.h"

#include <QTest>
#include <QTimeZone>

using QoAppMobile::Core::RecordDateComparer;
using WebApis::ShareModels::FileAttachment;

namespace {
// Builds a record whose only set field is Date, so whatever the comparer decides comes from the
// date alone.
FileAttachment Dated(std::optional<QDateTime> date)
{
    FileAttachment record;
    record.Date = date;
    return record;
}

// A fixed base time with no time zone given; the comparison rows step away from it by seconds or
// milliseconds.
const QDateTime Noon(QDate(2024, 3, 5), QTime(12, 0));
} // namespace

class TestRecordDateComparer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compares_data()
    {
        QTest::addColumn<std::optional<QDateTime>>("x");
        QTest::addColumn<std::optional<QDateTime>>("y");
        QTest::addColumn<int>("expected");
        using Date = std::optional<QDateTime>;
        const Date none;
        // Midnight at the start of 1970 serves as an early real date, so the next rows show that a
        // missing date sorts before even that.
        const Date epoch = QDateTime(QDate(1970, 1, 1), QTime(0, 0));

        QTest::newRow("later") << Date(Noon.addSecs(1)) << Date(Noon) << 1;
        QTest::newRow("earlier") << Date(Noon) << Date(Noon.addSecs(1)) << -1;
        // Dates are compared at whole seconds: 12:00:00.999 falls in the same second as 12:00:00
        // and gives 0, while the next row's 12:00:00.999 against 12:00:01.000 spans two seconds
        // and gives -1.
        QTest::newRow("same second") << Date(Noon.addMSecs(999)) << Date(Noon) << 0;
        QTest::newRow("fractions across a second") << Date(Noon.addMSecs(999)) << Date(Noon.addMSecs(1000)) << -1;
        QTest::newRow("no date before 1970") << none << epoch << -1;
        QTest::newRow("1970 after no date") << epoch << none << 1;
        QTest::newRow("no dates") << none << none << 0;
        // Clock readings count: 12:00 at UTC+5 is later than 11:00 at UTC-5 on the clock.
        QTest::newRow("time zones ignored") << Date(QDateTime(Noon.date(), QTime(12, 0), QTimeZone(5 * 3600)))
                                            << Date(QDateTime(Noon.date(), QTime(11, 0), QTimeZone(-5 * 3600))) << 1;
    }
    void compares()
    {
        QFETCH(std::optional<QDateTime>, x);
        QFETCH(std::optional<QDateTime>, y);
        QFETCH(int, expected);
        // The expected values are exactly -1, 0 and 1, so Compare must return those values and not
        // just any number with the right sign.
        QCOMPARE(RecordDateComparer().Compare(Dated(x), Dated(y)), expected);
    }

    void unixSeconds_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("expected");
        QTest::newRow("epoch") << QDateTime(QDate(1970, 1, 1), QTime(0, 0)) << 0;
        // The clock reading is counted as if it were UTC, whatever the machine's zone: 2024-03-05
        // is 19787 days after the epoch, times 86400 is 1709596800, plus 12 hours (43200) gives
        // 1709640000.
        QTest::newRow("local clock as is") << QDateTime(QDate(2024, 3, 5), QTime(12, 0)) << 1709640000;
        QTest::newRow("fraction dropped") << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 1, 999)) << 1;
        // 23:59:58.5 on the last day of 1969 is -1.5 seconds; dropping the fraction toward zero
        // gives -1, where rounding down would give -2.
        QTest::newRow("before 1970 toward zero") << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 58, 500)) << -1;
        // Results are held to the 32-bit int range: 2038-01-19 03:14:07 is 2^31 - 1 seconds, and
        // later dates stay there.
        QTest::newRow("last 32-bit second") << QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7)) << 2147483647;
        QTest::newRow("beyond, held at the end") << QDateTime(QDate(2100, 1, 1), QTime(0, 0)) << 2147483647;
        // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
        // in an int.
        QTest::newRow("before, held at the start") << QDateTime(QDate(1800, 1, 1), QTime(0, 0)) << -2147483647 - 1;
    }
    void unixSeconds()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, expected);
        QCOMPARE(RecordDateComparer::ToUnixSeconds(date), expected);
    }
};

QTEST_GUILESS_MAIN(TestRecordDateComparer)
#include "tst_recorddatecomparer.moc"
