// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Translator

// The settings screen: the device identifier, the server address and its connection test with
// four coloured status rows.
PageBase {
    id: page
    title: Tr.Text("SettingsTitle")

    readonly property var vm: bindingContext

    component StatusRow: RowLayout {
        property color indicator
        property string text
        spacing: 10
        visible: text !== ""
        Layout.fillWidth: true

        // A failed test's reason wraps below its first line: the dot stays beside that line.
        Rectangle {
            color: indicator
            radius: 6
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: Math.max(0, (lineMetrics.height - 12) / 2)
        }
        Label {
            id: rowLabel
            text: parent.text
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        FontMetrics {
            id: lineMetrics
            font: rowLabel.font
        }
    }

    PageColumn {
        margins: 24
        spacing: 10

        Label {
            objectName: "deviceId"
            text: vm.DeviceIdText
            opacity: 0.75
            font.pixelSize: 14
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }

        Label {
            text: Tr.Text("ServerAddressLabel")
            Layout.topMargin: 8
        }
        TextField {
            id: address
            objectName: "serverAddress"
            text: vm.ServerAddress
            onTextEdited: vm.ServerAddress = text
            onAccepted: testButton.clicked()
            focus: true
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            Layout.preferredHeight: 48
            Layout.fillWidth: true
        }
        CommandButton {
            id: testButton
            objectName: "testButton"
            text: Tr.Text("TestAndSaveButton")
            command: vm.TestAndSaveCommand
            highlighted: true
            Layout.fillWidth: true
        }
        BusyIndicator {
            running: vm.IsBusy
            visible: running
            Layout.alignment: Qt.AlignHCenter
        }

        Label {
            text: Tr.Text("ConnectionStatusLabel")
            font.bold: true
            Layout.topMargin: 12
        }
        Rectangle {
            color: vm.StatusColor5
            Layout.fillWidth: true
            Layout.preferredHeight: 1
        }
        StatusRow { objectName: "status1"; indicator: vm.StatusColor1; text: vm.StatusText1 }
        StatusRow { objectName: "status2"; indicator: vm.StatusColor2; text: vm.StatusText2 }
        StatusRow { objectName: "status3"; indicator: vm.StatusColor3; text: vm.StatusText3 }
        StatusRow { objectName: "status4"; indicator: vm.StatusColor4; text: vm.StatusText4 }

        Item { Layout.fillHeight: true }
    }
}
