// SPDX-License-Identifier: MIT
#include "app/appbindablepicker.h"
#include "tests/controls/pickercases.h"

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)
Q_IMPORT_QML_PLUGIN(CustomRendererPlugin)
Q_IMPORT_QML_PLUGIN(QoAppMobile_iOSPlugin)

using QoAppMobile::iOS::AppBindablePicker;

class TestAppBindablePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selection_data() { PickerCases::AddRows(); }
    void selection() { PickerCases::Run<AppBindablePicker>("QoAppMobile.iOS", "AppBindablePicker"); }
    void noFeedbackBetweenItemAndIndex()
    {
        PickerCases::RunNoFeedback<AppBindablePicker>("QoAppMobile.iOS", "AppBindablePicker");
    }
};

QTEST_MAIN(TestAppBindablePicker)
#include "tst_appbindablepicker.moc"
