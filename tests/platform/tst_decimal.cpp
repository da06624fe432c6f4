// SPDX-License-Identifier: MIT
#include "platform/runtime/decimal.h"
#include "platform/runtime/exceptions.h"

#include <QTest>

using Runtime::Decimal;

class TestDecimal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseAndPrint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("integer") << "42" << "42";
        QTest::newRow("negative") << "-1" << "-1";
        QTest::newRow("places kept") << "2.50" << "2.50";
        QTest::newRow("leading fraction") << "0.05" << "0.05";
        QTest::newRow("exponent") << "1.5e3" << "1500";
        QTest::newRow("negative exponent") << "15e-1" << "1.5";
        QTest::newRow("28 places") << "0.0000000000000000000000000001" << "0.0000000000000000000000000001";
        QTest::newRow("beyond double precision") << "12345678901234567890.123" << "12345678901234567890.123";
        QTest::newRow("largest coefficient") << "79228162514264337593543950335" << "79228162514264337593543950335";
        QTest::newRow("exponent up to the largest") << "7.9228162514264337593543950335E28"
                                                    << "79228162514264337593543950335";
        QTest::newRow("exponent with plus") << "1e+28" << "10000000000000000000000000000";
        QTest::newRow("exponent lowers the places") << "0.00000000000000000000000000001e1" << "0.0000000000000000000000000001";
    }
    void parseAndPrint()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        const auto value = Decimal::Parse(text);
        QVERIFY(value.has_value());
        QCOMPARE(value->ToString(), printed);
    }

    void parseRejects_data()
    {
        QTest::addColumn<QString>("text");
        for (const char *bad : {"", "-", "abc", "1.2.3", "1,5", "12x", "1e", "0.00000000000000000000000000001",
                                "99999999999999999999999999999999",
                                // out of range only once the exponent is applied
                                "99999999999999e28", "79903950395051E25", "8e28", "79228162514264337593543950336e0",
                                // exponents far out of range, up to the ends of int and beyond
                                "1e-2147483648", "1e2147483647", "1e99999999999", "0e-1001",
                                // an exponent is a sign and digits only
                                "1e+", "1e 5", "1e5 ", "1e--5", "1e0x10"})
            QTest::newRow(bad) << QString::fromLatin1(bad);
    }
    void parseRejects()
    {
        QFETCH(QString, text);
        QVERIFY(!Decimal::Parse(text).has_value());
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rounded");
        QTest::newRow("2.5 down to even") << "2.5" << 2;
        QTest::newRow("3.5 up to even") << "3.5" << 4;
        QTest::newRow("whole") << "7" << 7;
        QTest::newRow("below half") << "2.49" << 2;
        QTest::newRow("above half") << "2.51" << 3;
        QTest::newRow("negative tie") << "-2.5" << -2;
        QTest::newRow("negative odd tie") << "-3.5" << -4;
        QTest::newRow("minus one") << "-1" << -1;
    }
    void roundHalfEven()
    {
        QFETCH(QString, text);
        QFETCH(int, rounded);
        QCOMPARE(Decimal::Parse(text)->ToInt32RoundHalfEven(), rounded);
    }

    void roundingOverflowThrows()
    {
        QVERIFY_THROWS_EXCEPTION(Runtime::OverflowException, Decimal::Parse(u"2147483648")->ToInt32RoundHalfEven());
    }

    void comparesByValue()
    {
        QCOMPARE(*Decimal::Parse(u"2.5"), *Decimal::Parse(u"2.50"));
        QVERIFY(*Decimal::Parse(u"2.49") < Decimal(3));
        QVERIFY(*Decimal::Parse(u"-0.1") < Decimal(0));
        QVERIFY(*Decimal::Parse(u"79228162514264337593543950335") > *Decimal::Parse(u"0.0000000000000000000000000001"));
    }

    void exceptionCarriesMessageAndStack()
    {
        try {
            throw Runtime::InvalidOperationException(QStringLiteral("state"));
        } catch (const Runtime::Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("state"));
            QCOMPARE(e.TypeName(), QStringLiteral("Runtime::InvalidOperationException"));
            QVERIFY(!e.StackTrace().isEmpty());
            QVERIFY(e.ToString().startsWith(QStringLiteral("Runtime::InvalidOperationException: state\n")));
        }
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
