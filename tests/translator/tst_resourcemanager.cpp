// SPDX-License-Identifier: MIT
#include "platform/runtime/exceptions.h"
#include "translator/resourcemanager.h"

#include <QTest>

using QoAppMobile::Translator::ResourceManager;

namespace {
// Fixture tables embedded by this test's CMakeLists.txt: a neutral one, de, de_AT and a damaged fr.
const QString FixtureDirectory = QStringLiteral(":/fixture");
} // namespace

class TestResourceManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupChain_data()
    {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own table first") << "de_AT" << "Everywhere" << "de_AT everywhere";
        QTest::newRow("parent culture next") << "de_AT" << "InGerman" << "de in German";
        QTest::newRow("neutral last") << "de_AT" << "OnlyNeutral" << "neutral only";
        QTest::newRow("language table") << "de_DE" << "Everywhere" << "de everywhere";
        QTest::newRow("culture without table") << "it_IT" << "Everywhere" << "neutral everywhere";
        QTest::newRow("C locale") << "C" << "InGerman" << "neutral in German";
        QTest::newRow("missing key") << "de_AT" << "Nowhere" << QString();
        QTest::newRow("missing key, no table") << "it_IT" << "Nowhere" << QString();
        QTest::newRow("empty key") << "de_DE" << "" << QString();
    }
    void lookupChain()
    {
        QFETCH(QString, culture);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        ResourceManager manager(QStringLiteral("fixture"), FixtureDirectory);
        const QString text = manager.GetString(key, QLocale(culture));
        QCOMPARE(text, expected);
        QCOMPARE(text.isNull(), expected.isNull());
    }

    void brokenTablesThrow_data()
    {
        QTest::addColumn<QString>("baseName");
        QTest::addColumn<QString>("culture");
        QTest::newRow("damaged culture table") << "fixture" << "fr_FR";
        QTest::newRow("no neutral table") << "absent" << "it_IT";
    }
    void brokenTablesThrow()
    {
        QFETCH(QString, baseName);
        QFETCH(QString, culture);
        ResourceManager manager(baseName, FixtureDirectory);
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException,
                                 manager.GetString(QStringLiteral("Everywhere"), QLocale(culture)));
    }
};

QTEST_GUILESS_MAIN(TestResourceManager)
#include "tst_resourcemanager.moc"
