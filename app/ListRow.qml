// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick as QQ
import QtQuick.Controls
import QtQuick.Layouts

// A row of a command-running list: at least 56 px high, its content stacked in a column, an
// optional marker stripe at its leading edge, and reachable by Tab: Enter or Space on a
// focused row acts as a tap on it.
Rectangle {
    id: row

    required property int index
    // The stripe's colour; none (null) leaves the stripe out.
    property var marker: null
    // What a screen reader says for the row.
    property string label
    // Dark text for the light zebra colours.
    readonly property color textColor: "#1f1f1f"
    default property alias content: column.data

    objectName: "row"
    // The module's own ListView (Mvvm) shadows QtQuick's, whose attached view the row needs.
    width: QQ.ListView.view ? QQ.ListView.view.width : implicitWidth
    implicitHeight: Math.max(56, column.implicitHeight + 20)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tap()

    function tap() { QQ.ListView.view.rowTapped(index) }

    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()
    Keys.onSpacePressed: tap()

    Rectangle {
        objectName: "marker"
        visible: row.marker !== null && row.marker !== undefined
        color: visible ? row.marker : "transparent"
        width: 6
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
    }

    ColumnLayout {
        id: column
        spacing: 4
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        anchors.leftMargin: 18
        anchors.rightMargin: 16
    }

    Rectangle {
        width: parent.width
        height: 1
        anchors.bottom: parent.bottom
        color: "#cfd8dc"
    }
}
