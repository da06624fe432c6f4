// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Translator

// The bar over a list: a busy indicator while the list is read and, when the screen offers
// one, the command that reads it again.
ToolBar {
    id: bar

    property bool busy: false
    property ICommand refreshCommand: null

    background: Rectangle { color: "#ECEFF1" }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8

        BusyIndicator {
            objectName: "busy"
            running: bar.busy
            visible: running
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
        }
        Item { Layout.fillWidth: true }
        CommandButton {
            objectName: "refreshButton"
            text: Tr.Text("RefreshButton")
            command: bar.refreshCommand
            visible: bar.refreshCommand !== null
            flat: true
            font.pixelSize: 16
            Layout.preferredHeight: 48
        }
    }
}
