// SPDX-License-Identifier: MIT
#include "app/serverversion.h"
#include "platform/runtime/exceptions.h"

#include <QTest>

using QoAppMobile::iOS::ServerVersion;

// Checks ServerVersion::IsSupported, which compares a server version with a required one by major
// number and then by minor number. A greater major passes, and an equal major needs a minor at
// least as high. A version it cannot read throws Runtime::Exception.
class TestServerVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("required");
        QTest::addColumn<bool>("supported");
        QTest::newRow("greater major, smaller minor") << "3.0" << "2.5" << true;
        QTest::newRow("same major, greater minor") << "2.6" << "2.5" << true;
        QTest::newRow("equal") << "2.5" << "2.5" << true;
        QTest::newRow("same major, smaller minor") << "2.4" << "2.5" << false;
        QTest::newRow("smaller major, greater minor") << "1.7" << "2.5" << false;
        QTest::newRow("smaller major, smaller minor") << "1.2" << "2.5" << false;
        // Compared as numbers, not text: minor 10 is above 9.
        QTest::newRow("two-digit minor") << "2.10" << "2.9" << true;
        QTest::newRow("third part ignored") << "4.2.0" << "4.0" << true;
        // A major that differs from the required one decides on its own, so no minor is needed.
        QTest::newRow("greater major needs no minor") << "5" << "4.0" << true;
        QTest::newRow("smaller major needs no minor") << "3" << "4.0" << false;
        // Blanks around the parts and a leading '+' are read past: 4 and 1 against 4.0.
        QTest::newRow("white space and sign") << " +4 . 1 " << "4.0" << true;
    }
    void rule()
    {
        QFETCH(QString, server);
        QFETCH(QString, required);
        QFETCH(bool, supported);
        QCOMPARE(ServerVersion::IsSupported(server, required), supported);
    }

    void unreadableVersionsFail_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("empty") << "";
        QTest::newRow("null") << QString();
        QTest::newRow("major not a number") << "x.1";
        // With the major equal to the required 4, the missing minor leaves nothing to decide, so
        // the call throws.
        QTest::newRow("equal major without minor") << "4";
        QTest::newRow("minor not a number") << "4.beta";
    }
    void unreadableVersionsFail()
    {
        QFETCH(QString, server);
        QVERIFY_THROWS_EXCEPTION(Runtime::Exception, ServerVersion::IsSupported(server, QStringLiteral("4.0")));
    }

    // The one-argument overload checks against the requirement the class applies when none is
    // given.
    void hospitalServerIsSupported()
    {
        // The version the hospital server of this repository reports.
        QVERIFY(ServerVersion::IsSupported(QStringLiteral("4.2.0")));
    }
};

QTEST_GUILESS_MAIN(TestServerVersion)
#include "tst_serverversion.moc"
