// SPDX-License-Identifier: MIT
#include "controls/bindablepicker.h"
#include "pickercases.h"

#include <QtQml/qqmlextensionplugin.h>

// The static QML plugins are imported so that the CustomRenderer module and what it depends on
// resolve in the test's engine.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)
Q_IMPORT_QML_PLUGIN(CustomRendererPlugin)

using CustomRenderer::BindablePicker;

class TestBindablePicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows and the runner come from PickerCases and are shared with the application's own
    // picker test.
    void selection_data() { PickerCases::AddRows(); }
    void selection() { PickerCases::Run<BindablePicker>("CustomRenderer", "BindablePicker"); }
    void noFeedbackBetweenItemAndIndex() { PickerCases::RunNoFeedback<BindablePicker>("CustomRenderer", "BindablePicker"); }
};

QTEST_MAIN(TestBindablePicker)
#include "tst_bindablepicker.moc"
