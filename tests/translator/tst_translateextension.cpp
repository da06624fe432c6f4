// SPDX-License-Identifier: MIT
#include "translator/appresources.h"
#include "translator/translateextension.h"

#include <QTest>

using QoAppMobile::Translator::AppResources;
using QoAppMobile::Translator::TranslateExtension;

class TestTranslateExtension : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the resource manager is created once per process.
    void nullKeyLeavesResourceManagerUncreated()
    {
        QVERIFY(!AppResources::IsResourceManagerCreated());
        QVERIFY(TranslateExtension::Translate(QString()).isNull());
        QVERIFY(!TranslateExtension().ProvideValue().isValid());
        QVERIFY(!AppResources::IsResourceManagerCreated());

        QVERIFY(!TranslateExtension::Translate(QStringLiteral("Error")).isNull());
        QVERIFY(AppResources::IsResourceManagerCreated());
    }

    // Registered a second time with LC_ALL=de_AT.UTF-8 (see CMakeLists.txt); skipped otherwise.
    void followsProcessLocale()
    {
        if (qgetenv("LC_ALL") != "de_AT.UTF-8")
            QSKIP("needs LC_ALL=de_AT.UTF-8");
        QCOMPARE(TranslateExtension::Translate(QStringLiteral("Error")), QStringLiteral("Fehler"));
    }

    void translatesInCurrentCulture_data()
    {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German") << "de_DE" << "Error" << "Fehler";
        QTest::newRow("German parent of de_AT") << "de_AT" << "LoginButton" << "Anmelden";
        QTest::newRow("English has no table of its own") << "en_US" << "Error" << "Error";
        QTest::newRow("French falls to neutral") << "fr_FR" << "LoginButton" << "Sign in";
        QTest::newRow("missing key") << "de_DE" << "NoSuchKey" << QString();
        QTest::newRow("missing key, neutral") << "fr_FR" << "NoSuchKey" << QString();
        QTest::newRow("empty key") << "de_DE" << "" << QString();
    }
    void translatesInCurrentCulture()
    {
        QFETCH(QString, culture);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(culture));

        const QString translated = TranslateExtension::Translate(key);
        QCOMPARE(translated, expected);
        QCOMPARE(translated.isNull(), expected.isNull());

        // The layouts' path gives the same text.
        const QVariant provided = TranslateExtension(key).ProvideValue();
        QVERIFY(provided.isValid());
        QCOMPARE(provided.toString(), expected);
        QCOMPARE(provided.toString().isNull(), expected.isNull());
    }

    void cultureChangeAppliesToLaterLookups()
    {
        TranslateExtension extension;
        extension.SetText(QStringLiteral("Error"));
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(extension.ProvideValue().toString(), QStringLiteral("Fehler"));
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        QCOMPARE(extension.ProvideValue().toString(), QStringLiteral("Error"));
    }
};

QTEST_GUILESS_MAIN(TestTranslateExtension)
#include "tst_translateextension.moc"
