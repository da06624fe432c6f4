// SPDX-License-Identifier: MIT
#include "app/pagelayout.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The plugins are linked in statically, and these imports register their QML modules so that the
// engine can resolve the imports the layouts use.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)
Q_IMPORT_QML_PLUGIN(CustomRendererPlugin)
Q_IMPORT_QML_PLUGIN(QoAppMobile_iOSPlugin)

// Every layout of the application loads from the name of its type.
class TestPageLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutLoadsByTypeName_data()
    {
        // Each row names one layout type, and PageLayout turns that name into the source the
        // component loads.
        QTest::addColumn<QString>("typeName");
        QTest::newRow("shared view") << "SharedLayoutView";
        QTest::newRow("first spare page") << "BlankContentPage";
        QTest::newRow("second spare page") << "SpareContentPage";
    }

    void layoutLoadsByTypeName()
    {
        QFETCH(QString, typeName);
        // Each row gets a fresh engine, so no types cached by one row carry over to the next.
        QQmlEngine engine;
        QQmlComponent component(&engine, QoAppMobile::iOS::PageLayout(typeName));
        std::unique_ptr<QObject> view(component.create());
        // The check fails on a null result or on a root that is not an item, and the message
        // carries the component's errors.
        QVERIFY2(qobject_cast<QQuickItem *>(view.get()), qPrintable(component.errorString()));
    }
};

QTEST_MAIN(TestPageLayouts)
#include "tst_pagelayouts.moc"
