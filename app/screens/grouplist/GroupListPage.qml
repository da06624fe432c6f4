// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import CustomRenderer
import QoAppMobile.Core
import QoAppMobile.Translator

// The groups the doctor may open, one row each with the group's two texts, on alternating
// row colours. A tap opens the group's patient list.
PageBase {
    id: page
    title: Tr.Text("GroupListTitle")

    readonly property var vm: bindingContext
    RecordField { id: field }

    GroupRowColorConverter { id: rowColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListStatusBar {
            busy: vm.IsBusy
            refreshCommand: vm.LoadCommand
            Layout.fillWidth: true
        }

        ItemTappedListView {
            id: list
            objectName: "groups"
            model: vm.Groups
            Layout.fillWidth: true
            Layout.fillHeight: true

            Binding { target: list; property: "Command"; value: vm.ItemSelectedCommand }

            delegate: Rectangle {
                required property var modelData
                required property int index

                objectName: "groupRow" + index
                width: list.width
                height: Math.max(64, rowText.implicitHeight + 16)
                color: rowColor.Convert(modelData)

                // Plain text elements: a list may hold thousands of rows.
                Column {
                    id: rowText
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 32
                    spacing: 2

                    Text {
                        text: field.Read(modelData, "Text1") ?? ""
                        color: "#1B1B1B"
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                        width: parent.width
                    }
                    Text {
                        text: field.Read(modelData, "Text2") ?? ""
                        visible: text !== ""
                        color: "#37474F"
                        font.pixelSize: 14
                        elide: Text.ElideRight
                        width: parent.width
                    }
                }
            }
        }

        Label {
            objectName: "emptyList"
            text: Tr.Text("EmptyListText")
            visible: !vm.IsBusy && list.count === 0
            color: "#37474F"
            font.pixelSize: 16
            Layout.margins: 24
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
