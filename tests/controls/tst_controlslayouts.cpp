// SPDX-License-Identifier: MIT
#include "../uitools/listtapcases.h"

#include <QtQml/qqmlextensionplugin.h>

// The same static plugins are imported so that "import CustomRenderer" resolves inside these
// components.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)
Q_IMPORT_QML_PLUGIN(CustomRendererPlugin)

// The controls that are QML layouts of their own, and the controls library's list.
class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesAreTheToolkitsTextControls_data()
    {
        // Each row holds a QML declaration, the property to read from the created control, and the
        // value it must have once shown.
        QTest::addColumn<QByteArray>("declaration");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("editor takes many lines") << QByteArray("PlainEditor { text: 'one\\ntwo' }")
                                                 << QByteArray("lineCount") << QVariant(2);
        QTest::newRow("entry is not flagged by default") << QByteArray("FlagEntry {}") << QByteArray("isFlagged")
                                                         << QVariant(false);
        QTest::newRow("entry keeps its flag") << QByteArray("FlagEntry { isFlagged: true; text: 'x' }")
                                              << QByteArray("isFlagged") << QVariant(true);
    }

    void entriesAreTheToolkitsTextControls()
    {
        QFETCH(QByteArray, declaration);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QQuickWindow window;
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The import is prepended so that each declaration can name its control type without
        // qualification.
        component.setData("import CustomRenderer\n" + declaration, {});
        std::unique_ptr<QQuickItem> control(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(control, qPrintable(component.errorString()));
        control->setParentItem(window.contentItem());
        window.show();
        // Waiting until the window is exposed lets the control lay out, so that values such as
        // lineCount have been computed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(control->property(property.constData()), value);
    }

    // The list tap rows and runner from ListTapCases are applied here to the controls library's
    // ItemTappedListView.
    void tapOnARow_data() { ListTapCases::AddRows(); }
    void tapOnARow() { ListTapCases::Run("CustomRenderer", "ItemTappedListView"); }
};

QTEST_MAIN(TestControls)
#include "tst_controlslayouts.moc"
