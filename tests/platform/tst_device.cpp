// SPDX-License-Identifier: MIT
#include "platform/ios/device.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using IOS::Device;

class TestDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString WriteMachineId(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("machine-id"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            qFatal("cannot write the machine id");
        return path;
    }

    QString SeedPath() const { return m_dir.filePath(QStringLiteral("seed")); }

private Q_SLOTS:
    void init() { QFile::remove(SeedPath()); }

    void derivedFromMachineAndApp()
    {
        const QString machineId = WriteMachineId("0123456789abcdef0123456789abcdef\n");
        const QUuid first = Device(QStringLiteral("org.example.one"), machineId, SeedPath()).IdentifierForVendor();

        QCOMPARE(first.version(), QUuid::Random);
        QCOMPARE(first.variant(), QUuid::DCE);
        QCOMPARE(Device(QStringLiteral("org.example.one"), machineId, SeedPath()).IdentifierForVendor(), first);
        QVERIFY(Device(QStringLiteral("org.example.two"), machineId, SeedPath()).IdentifierForVendor() != first);
        // The machine id itself is not revealed.
        QVERIFY(!first.toString(QUuid::Id128).contains(QLatin1String("0123456789abcdef")));
        QVERIFY(!QFile::exists(SeedPath()));

        const QString otherMachine = WriteMachineId("fedcba9876543210fedcba9876543210\n");
        QVERIFY(Device(QStringLiteral("org.example.one"), otherMachine, SeedPath()).IdentifierForVendor() != first);
    }

    void withoutUsableMachineIdKeepsOwnSeed_data()
    {
        QTest::addColumn<QByteArray>("machineId");
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("not hex") << QByteArray("uninitialized\n") << true;
        QTest::newRow("too short") << QByteArray("0123456789abcdef\n") << true;
    }

    void withoutUsableMachineIdKeepsOwnSeed()
    {
        QFETCH(QByteArray, machineId);
        QFETCH(bool, exists);
        const QString path = exists ? WriteMachineId(machineId) : m_dir.filePath(QStringLiteral("absent"));

        const QUuid first = Device(QStringLiteral("org.example.one"), path, SeedPath()).IdentifierForVendor();
        QVERIFY(!first.isNull());
        QCOMPARE(QFile::permissions(SeedPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QCOMPARE(Device(QStringLiteral("org.example.one"), path, SeedPath()).IdentifierForVendor(), first);
        QVERIFY(Device(QStringLiteral("org.example.two"), path, SeedPath()).IdentifierForVendor() != first);
    }

    void damagedSeedIsReportedOnceAndReplaced_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not hex") << QByteArray("not a seed at all, not at all!!\n");
        QTest::newRow("cut short") << QByteArray("0123456789abcdef\n");
    }
    void damagedSeedIsReportedOnceAndReplaced()
    {
        QFETCH(QByteArray, damaged);
        const QString noMachineId = m_dir.filePath(QStringLiteral("absent"));
        QFile seed(SeedPath());
        QVERIFY(seed.open(QIODevice::WriteOnly) && seed.write(damaged) == damaged.size());
        seed.close();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("device seed .* damaged")));
        const QUuid first = Device(QStringLiteral("org.example.one"), noMachineId, SeedPath()).IdentifierForVendor();
        QVERIFY(!first.isNull());
        QCOMPARE(QFile::permissions(SeedPath()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

        // The new seed holds: the same identifier again, and nothing more to report.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(Device(QStringLiteral("org.example.one"), noMachineId, SeedPath()).IdentifierForVendor(), first);
    }
};

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_device.moc"
