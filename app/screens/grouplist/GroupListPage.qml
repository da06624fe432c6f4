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
            busy: vm.IsLoading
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

            delegate: ListRow {
                id: row
                required property var modelData

                objectName: "groupRow" + index
                color: rowColor.Convert(modelData)
                label: title.text

                // Plain text elements: a list may hold thousands of rows.
                Text {
                    id: title
                    text: field.Read(row.modelData, "Text1") ?? ""
                    color: row.textColor
                    font.pixelSize: 16
                    font.bold: true
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Text {
                    text: field.Read(row.modelData, "Text2") ?? ""
                    visible: text !== ""
                    color: row.textColor
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }
        }

        Label {
            objectName: "emptyList"
            text: Tr.Text("EmptyListText")
            visible: !vm.IsLoading && vm.IsEmptyAnswer
            color: "#37474F"
            font.pixelSize: 16
            Layout.margins: 24
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
