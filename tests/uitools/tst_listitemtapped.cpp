// SPDX-License-Identifier: MIT
#include "listtapcases.h"

#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML modules into the test binary so that the shared tap cases can
// import their types.
Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)

class TestListItemTapped : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tapOnARow_data() { ListTapCases::AddRows(); }
    // The rows come from the shared cases; this run names the module and type under test.
    void tapOnARow() { ListTapCases::Run("XLibraryTools", "ListItemTapped"); }
};

QTEST_MAIN(TestListItemTapped)
#include "tst_listitemtapped.moc"
