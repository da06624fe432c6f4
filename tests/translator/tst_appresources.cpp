// SPDX-License-Identifier: MIT
#include "translator/appresources.h"

#include <QRegularExpression>
#include <QTest>

using QoAppMobile::Translator::AppResources;

namespace {
using TextProperty = QString (*)();

struct Entry
{
    const char *key;
    TextProperty property;
};

#define QOAPPMOBILE_ENTRY(Key) Entry{#Key, &AppResources::Key},
const Entry Entries[] = {QOAPPMOBILE_APP_RESOURCE_KEYS(QOAPPMOBILE_ENTRY)};
#undef QOAPPMOBILE_ENTRY

QStringList Placeholders(const QString &text)
{
    QStringList found;
    for (const auto &match : QRegularExpression(QStringLiteral("%\\d")).globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}
} // namespace

class TestAppResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AppResources::SetCulture(std::nullopt); }

    // Every property's key is in the neutral and the German table, with the same format arguments.
    void everyKeyInEveryTable_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(Entries)); ++i)
            QTest::newRow(Entries[i].key) << i;
    }
    void everyKeyInEveryTable()
    {
        QFETCH(int, index);
        const Entry &entry = Entries[index];

        AppResources::SetCulture(QLocale::c());
        const QString neutral = entry.property();
        AppResources::SetCulture(QLocale(QStringLiteral("de_DE")));
        const QString german = entry.property();

        QVERIFY2(!neutral.isEmpty(), entry.key);
        QVERIFY2(!german.isEmpty(), entry.key);
        QCOMPARE(Placeholders(german), Placeholders(neutral));
    }

    void cultureOverridesCurrentLocale_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent culture follows the locale") << "de_DE" << QString() << "Fehler";
        QTest::newRow("set culture wins") << "de_DE" << "en_US" << "Error";
        QTest::newRow("parent of set culture") << "en_US" << "de_CH" << "Fehler";
    }
    void cultureOverridesCurrentLocale()
    {
        QFETCH(QString, current);
        QFETCH(QString, culture);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(current));
        if (!culture.isNull())
            AppResources::SetCulture(QLocale(culture));
        QCOMPARE(AppResources::Error(), expected);
    }
};

QTEST_GUILESS_MAIN(TestAppResources)
#include "tst_appresources.moc"
