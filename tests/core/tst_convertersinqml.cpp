// SPDX-License-Identifier: MIT
#include "core/recordvariant.h"
#include "core/rowcolorconverters.h"
#include "fakeservices.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QoAppMobile_CorePlugin)

using QoAppMobile::Core::ApplicationContext;
using TornelAppsDoctorWebApi::PatientRecord;

// The layouts' view: converters declared in QML, records handed over as QVariants.
class TestConvertersInQml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutConvertsRecordsItWasGiven()
    {
        FakeServices services;
        WebApis::ShareModels::RecordList<PatientRecord> patients{std::make_shared<PatientRecord>(),
                                                                std::make_shared<PatientRecord>()};
        patients[1]->FamilyName = QStringLiteral("Müller");
        patients[1]->GivenName = QStringLiteral("élodie");
        ApplicationContext::Instance().SetPatientList(patients);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import QoAppMobile.Core
            QtObject {
                property var rows: []
                property var rowColors: rows.map(row => rowColor.Convert(row))
                property string name: rows.length > 1 ? personName.Convert(rows[1]) : ""
                property string reverseError: {
                    try { personName.ConvertBack("x"); return "" } catch (e) { return e.message }
                }
                property string castError: {
                    try { upper.Convert(5); return "" } catch (e) { return e.message }
                }
                property PatientRowColorConverter rowColor: PatientRowColorConverter {}
                property PersonNameConverter personName: PersonNameConverter {}
                property UpperCaseConverter upper: UpperCaseConverter {}
            }
        )", QUrl());
        std::unique_ptr<QObject> layout(component.create());
        QVERIFY2(layout, qPrintable(component.errorString()));
        layout->setProperty("rows", QVariantList{QVariant::fromValue(patients[0]), QVariant::fromValue(patients[1])});

        const QVariantList colors = layout->property("rowColors").toList();
        QCOMPARE(colors.size(), 2);
        QCOMPARE(colors[0].value<QColor>(), QColor::fromString(QLatin1String(QoAppMobile::Core::RowColors::RowColor)));
        QCOMPARE(colors[1].value<QColor>(), QColor(Qt::white));
        QCOMPARE(layout->property("name").toString(), QStringLiteral("MÜLLER Élodie"));
        QVERIFY(layout->property("reverseError").toString().contains(QLatin1String("NotImplementedException")));
        QVERIFY(layout->property("castError").toString().contains(QLatin1String("InvalidOperationException")));
    }
};

QTEST_GUILESS_MAIN(TestConvertersInQml)
#include "tst_convertersinqml.moc"
