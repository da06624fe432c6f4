// SPDX-License-Identifier: MIT
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QoAppMobile_TranslatorPlugin)

class TestTr : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutReadsCaptionsByKey()
    {
        QLocale::setDefault(QLocale(QStringLiteral("de_AT")));
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import QoAppMobile.Translator
            QtObject {
                property string caption: Tr.Text("LoginButton")
                property string missing: Tr.Text("NoSuchKey")
            }
        )", QUrl());
        std::unique_ptr<QObject> layout(component.create());
        QVERIFY2(layout, qPrintable(component.errorString()));
        QCOMPARE(layout->property("caption").toString(), QStringLiteral("Anmelden"));
        QCOMPARE(layout->property("missing").toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestTr)
#include "tst_tr.moc"
