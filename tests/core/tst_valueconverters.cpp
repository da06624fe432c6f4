// SPDX-License-Identifier: MIT
#include "core/colorconverters.h"
#include "core/idtonameconverter.h"
#include "core/recordvariant.h"
#include "core/rowcolorconverters.h"
#include "core/textconverters.h"
#include "fakeservices.h"

#include <QColor>
#include <QTest>
#include <QTimeZone>

#include <functional>

using namespace QoAppMobile::Core;
using TornelAppsDoctorWebApi::PatientRecord;
using WebApis::ShareModels::PatientSummary;
using WebApis::ShareModels::ReferenceItem;

namespace {

// Maps each converter name used by the data rows to a factory. QHash::value gives an empty
// std::function for an unknown name, and calling it throws std::bad_function_call, so every name
// in the rows must be in this table.
std::unique_ptr<ValueConverter> Create(const QString &name)
{
    static const QHash<QString, std::function<std::unique_ptr<ValueConverter>()>> converters{
        {"UpcomingDateColor", [] { return std::make_unique<UpcomingDateColorConverter>(); }},
        {"DateRangeRowColor", [] { return std::make_unique<DateRangeRowColorConverter>(); }},
        {"IndexRowColor", [] { return std::make_unique<IndexRowColorConverter>(); }},
        {"WorkItemRowColor", [] { return std::make_unique<WorkItemRowColorConverter>(); }},
        {"PatientRowColor", [] { return std::make_unique<PatientRowColorConverter>(); }},
        {"GroupRowColor", [] { return std::make_unique<GroupRowColorConverter>(); }},
        {"DateText", [] { return std::make_unique<DateTextConverter>(); }},
        {"Capitalize", [] { return std::make_unique<CapitalizeConverter>(); }},
        {"IdToName", [] { return std::make_unique<IdToNameConverter>(); }},
        {"PersonName", [] { return std::make_unique<PersonNameConverter>(); }},
        {"RandomPaletteColor", [] { return std::make_unique<RandomPaletteColorConverter>(); }},
        {"AddressLine", [] { return std::make_unique<AddressLineConverter>(); }},
        {"CodeToText", [] { return std::make_unique<CodeToTextConverter>(); }},
        {"HasText", [] { return std::make_unique<HasTextConverter>(); }},
        {"ToString", [] { return std::make_unique<ToStringConverter>(); }},
        {"UpperCase", [] { return std::make_unique<UpperCaseConverter>(); }},
        {"BoolToText", [] { return std::make_unique<BoolToTextConverter>(); }},
    };
    return converters.value(name)();
}

// Works for PatientRecord and PatientSummary alike, since both are given FamilyName and GivenName.
template <class Record>
QVariant Patient(const QString &familyName, const QString &givenName)
{
    auto patient = std::make_shared<Record>();
    patient->FamilyName = familyName;
    patient->GivenName = givenName;
    return QVariant::fromValue(patient);
}

// Only the three address parts are set; every other field keeps its default.
QVariant Address(const QString &part1, const QString &part2, const QString &part3)
{
    auto patient = std::make_shared<PatientSummary>();
    patient->AddressPart1 = part1;
    patient->AddressPart2 = part2;
    patient->AddressPart3 = part3;
    return QVariant::fromValue(patient);
}

QVariant Reference(const QString &label)
{
    auto item = std::make_shared<ReferenceItem>();
    item->Label = label;
    return QVariant::fromValue(item);
}

// Decodes the literal as UTF-8 so accented letters and characters outside the BMP arrive intact.
QVariant Text(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestValueConverters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_services = std::make_unique<FakeServices>(); }
    // Also puts back the C locale, because converts() changes the default locale on every row and
    // a later test would otherwise run under the last row's culture.
    void cleanup()
    {
        m_services.reset();
        QLocale::setDefault(QLocale::c());
    }

    void converts_data()
    {
        QTest::addColumn<QString>("converter");
        QTest::addColumn<QString>("culture");
        // culture is made the default locale before the conversion, since several converters
        // follow it.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        const QVariant none;
        const QString de = QStringLiteral("de_DE");
        const QString tr = QStringLiteral("tr_TR");
        // Only the date part of this value is expected to show in the DateText rows.
        const QDateTime date(QDate(2024, 3, 5), QTime(14, 30));

        // DateText uses the default locale's short date form: 05.03.24 in German and 3/5/24 in US
        // English.
        QTest::newRow("date, German") << "DateText" << de << QVariant(date) << Text("05.03.24");
        QTest::newRow("date, US") << "DateText" << "en_US" << QVariant(date) << Text("3/5/24");
        QTest::newRow("date absent") << "DateText" << de << none << none;

        // Capitalize upper-cases the first character and lowers the rest, working on whole code
        // points: the two-unit surrogate pairs in the BMP row stay paired. It follows the locale,
        // so Turkish gives a dotted capital İ.
        QTest::newRow("capitalize accented") << "Capitalize" << de << Text("élodie") << Text("Élodie");
        QTest::newRow("capitalize lowers the rest") << "Capitalize" << de << Text("mÜLLER") << Text("Müller");
        QTest::newRow("capitalize outside the BMP") << "Capitalize" << de << Text("𐐨𐐨") << Text("𐐀𐐨");
        QTest::newRow("capitalize Turkish i") << "Capitalize" << tr << Text("istanbul") << Text("İstanbul");
        QTest::newRow("capitalize empty") << "Capitalize" << de << Text("") << Text("");
        QTest::newRow("capitalize absent") << "Capitalize" << de << none << none;

        // PersonName puts the upper-cased family name before the capitalized given name; "Groß"
        // becomes "GROSS" through the full upper-case mapping. When one name is empty, the other
        // stands alone with no extra space.
        QTest::newRow("person record") << "PersonName" << de << Patient<PatientRecord>("Müller", "élodie")
                                       << Text("MÜLLER Élodie");
        QTest::newRow("person summary") << "PersonName" << de << Patient<PatientSummary>("van Berg", "ANNA-LENA")
                                        << Text("VAN BERG Anna-lena");
        QTest::newRow("person without given name") << "PersonName" << de << Patient<PatientRecord>("Groß", "")
                                                   << Text("GROSS");
        QTest::newRow("person without family name") << "PersonName" << de << Patient<PatientRecord>({}, "ida")
                                                    << Text("Ida");
        QTest::newRow("person absent") << "PersonName" << de << none << none;

        // AddressLine builds "part1, part2 (part3)". An empty second part keeps both separators,
        // which leaves two spaces.
        QTest::newRow("address") << "AddressLine" << de << Address("Hauptstraße 1", "8010 Graz", "Steiermark")
                                 << Text("Hauptstraße 1, 8010 Graz (Steiermark)");
        QTest::newRow("address without second part") << "AddressLine" << de << Address("Weg 2", {}, "Tirol")
                                                     << Text("Weg 2,  (Tirol)");
        QTest::newRow("address absent") << "AddressLine" << de << none << none;

        // CodeToText matches "M" and "F" exactly and case-sensitively; any other text, and a
        // number too, gives "unspecified". Only a missing value gives none.
        QTest::newRow("first code") << "CodeToText" << de << Text("M") << Text("male");
        QTest::newRow("second code") << "CodeToText" << de << Text("F") << Text("female");
        QTest::newRow("code in other case") << "CodeToText" << de << Text("m") << Text("unspecified");
        QTest::newRow("unknown code") << "CodeToText" << de << Text("X") << Text("unspecified");
        QTest::newRow("code from a number") << "CodeToText" << de << QVariant(1) << Text("unspecified");
        QTest::newRow("code absent") << "CodeToText" << de << none << none;

        QTest::newRow("has text") << "HasText" << de << Text("a") << QVariant(true);
        QTest::newRow("empty text") << "HasText" << de << Text("") << QVariant(false);
        QTest::newRow("no text") << "HasText" << de << none << QVariant(false);
        // A null arriving from QML is a QVariant holding nullptr, not an empty QVariant; HasText
        // treats it as no text.
        QTest::newRow("null from QML") << "HasText" << de << QVariant::fromValue(nullptr) << QVariant(false);

        QTest::newRow("number as text") << "ToString" << de << QVariant(42) << Text("42");
        // For a ReferenceItem, ToString gives its Label.
        QTest::newRow("reference item label") << "ToString" << de << Reference("Röntgen") << Text("Röntgen");
        QTest::newRow("to string absent") << "ToString" << de << none << none;

        QTest::newRow("upper case") << "UpperCase" << de << Text("Müller") << Text("MÜLLER");
        // Upper-casing uses the full mapping, so ß becomes SS and the string grows by one
        // character.
        QTest::newRow("upper case sharp s") << "UpperCase" << de << Text("straße") << Text("STRASSE");
        QTest::newRow("upper case Turkish i") << "UpperCase" << tr << Text("i") << Text("İ");
        QTest::newRow("upper case absent") << "UpperCase" << de << none << none;

        QTest::newRow("true") << "BoolToText" << de << QVariant(true) << Text("yes");
        // false gives an empty string, a valid QVariant, while a missing value gives an invalid
        // QVariant; the type check in converts tells the two apart.
        QTest::newRow("false is empty, not none") << "BoolToText" << de << QVariant(false) << Text("");
        QTest::newRow("bool absent") << "BoolToText" << de << none << none;
    }
    void converts()
    {
        QFETCH(QString, converter);
        QFETCH(QString, culture);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        QLocale::setDefault(QLocale(culture));

        const QVariant actual = Create(converter)->Convert(value);

        // The types are compared first, so an invalid result cannot pass against an expected
        // string or the other way round, and the converter has to return exactly the expected
        // type.
        QCOMPARE(actual.metaType(), expected.metaType());
        QCOMPARE(actual, expected);
        // QString equality treats null and empty strings as equal, so for text results the
        // null-ness of both is compared as well.
        if (expected.metaType() == QMetaType::fromType<QString>())
            QCOMPARE(actual.toString().isNull(), expected.toString().isNull());
    }

    void refusesWrongTypes_data()
    {
        QTest::addColumn<QString>("converter");
        QTest::addColumn<QVariant>("value");
        // Each converter is given a value of a type it does not accept and must throw
        // InvalidOperationException instead of guessing a conversion.
        QTest::newRow("upcoming date given a text") << "UpcomingDateColor" << Text("2030-01-01");
        QTest::newRow("date text given a text") << "DateText" << Text("2030-01-01");
        QTest::newRow("index given a text") << "IndexRowColor" << Text("1");
        QTest::newRow("capitalize given a number") << "Capitalize" << QVariant(5);
        QTest::newRow("person given a reference") << "PersonName" << Reference("x");
        QTest::newRow("address given a text") << "AddressLine" << Text("Weg 2");
        QTest::newRow("has text given a number") << "HasText" << QVariant(1);
        QTest::newRow("upper case given a bool") << "UpperCase" << QVariant(true);
        QTest::newRow("bool text given a text") << "BoolToText" << Text("true");
        QTest::newRow("id to name given a number") << "IdToName" << QVariant(17);
    }
    void refusesWrongTypes()
    {
        QFETCH(QString, converter);
        QFETCH(QVariant, value);
        QVERIFY_THROWS_EXCEPTION(Runtime::InvalidOperationException, Create(converter)->Convert(value));
        // The refusal must leave the fake services' journal empty.
        QVERIFY(m_services->journal->isEmpty());
    }

    void reverseRefuses_data()
    {
        QTest::addColumn<QString>("converter");
        // Lists every name in Create's table, so each converter is checked.
        for (const char *name : {"UpcomingDateColor", "DateRangeRowColor", "IndexRowColor", "WorkItemRowColor",
                                 "PatientRowColor", "GroupRowColor", "DateText", "Capitalize", "IdToName",
                                 "PersonName", "RandomPaletteColor", "AddressLine", "CodeToText", "HasText",
                                 "ToString", "UpperCase", "BoolToText"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void reverseRefuses()
    {
        QFETCH(QString, converter);
        const auto instance = Create(converter);
        // ConvertBack throws NotImplementedException for a value and for an empty QVariant alike.
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, instance->ConvertBack(Text("x")));
        QVERIFY_THROWS_EXCEPTION(Runtime::NotImplementedException, instance->ConvertBack(QVariant()));
    }

    // A date is upcoming only when it lies strictly more than 5 minutes and strictly less than 5
    // days after now. Exactly 5 minutes is false and 1 ms more is true; 1 ms before 5 days is true
    // and exactly 5 days is false.
    void upcomingDateBounds_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<bool>("upcoming");
        const QDateTime now(QDate(2024, 3, 5), QTime(12, 0));
        QTest::newRow("past") << now.addSecs(-60) << false;
        QTest::newRow("now") << now << false;
        QTest::newRow("exactly 5 minutes") << now.addSecs(5 * 60) << false;
        QTest::newRow("5 minutes and 1 ms") << now.addMSecs(5 * 60 * 1000 + 1) << true;
        QTest::newRow("6 minutes") << now.addSecs(6 * 60) << true;
        QTest::newRow("1 ms before 5 days") << now.addDays(5).addMSecs(-1) << true;
        QTest::newRow("exactly 5 days") << now.addDays(5) << false;
        QTest::newRow("6 days") << now.addDays(6) << false;
        // The clock readings count, not the instants: 12:06 at UTC+5 is ten hours before
        // 12:00 at UTC-5, yet six minutes after it on the clock.
        QTest::newRow("time zones ignored") << QDateTime(now.date(), QTime(12, 6), QTimeZone(5 * 3600)) << true;
    }
    void upcomingDateBounds()
    {
        QFETCH(QDateTime, date);
        QFETCH(bool, upcoming);
        // now is given at UTC-5 while the rows have no zone or UTC+5; IsUpcoming is expected to
        // compare the clock readings only.
        const QDateTime now(QDate(2024, 3, 5), QTime(12, 0), QTimeZone(-5 * 3600));
        QCOMPARE(UpcomingDateColorConverter::IsUpcoming(date, now), upcoming);
    }

    // Against the real clock, with margins no slow machine reaches.
    void upcomingDateColor()
    {
        // With the real clock, 6 minutes ahead sits well inside the window, and 1 minute back or 6
        // days ahead well outside it.
        UpcomingDateColorConverter converter;
        const QDateTime now = QDateTime::currentDateTime();
        // An upcoming date gives this teal colour; dates outside the window and a missing value
        // give an invalid QVariant instead of a colour.
        QCOMPARE(converter.Convert(now.addSecs(6 * 60)).value<QColor>(), QColor(0, 128, 128));
        QVERIFY(!converter.Convert(now.addSecs(-60)).isValid());
        QVERIFY(!converter.Convert(now.addDays(6)).isValid());
        QVERIFY(!converter.Convert(QVariant()).isValid());
    }

    void paletteGivesOneColourForEveryValue()
    {
        // The colour is drawn from the six palette colours below, and a single converter gives
        // that same colour for every value it is given, whatever the value's type.
        RandomPaletteColorConverter converter;
        const QColor first = converter.Convert(Text("a")).value<QColor>();
        const QList<QColor> palette{QColor(255, 0, 0),   QColor(128, 128, 0), QColor(255, 255, 0),
                                    QColor(128, 0, 0),   QColor(0, 0, 255),   QColor(0, 0, 128)};
        QVERIFY(palette.contains(first));
        for (const QVariant &value : {QVariant(0), Text("zzz"), Reference("x"), QVariant(false)})
            QCOMPARE(converter.Convert(value).value<QColor>(), first);
        // A missing value and a null from QML give no colour, unlike false or 0, which still get
        // the palette colour.
        QVERIFY(!converter.Convert(QVariant()).isValid());
        QVERIFY(!converter.Convert(QVariant::fromValue(nullptr)).isValid());
    }

private:
    // Made for each test function by init and checked by refusesWrongTypes.
    std::unique_ptr<FakeServices> m_services;
};

QTEST_GUILESS_MAIN(TestValueConverters)
#include "tst_valueconverters.moc"
