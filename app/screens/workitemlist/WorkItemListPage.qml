// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import CustomRenderer
import QoAppMobile.Core
import QoAppMobile.Translator

// The work items under the status bar with its refresh control; a row shows the item's text,
// its patient's code, its date and its mark, and a tap (or Enter on a focused row) opens the
// dictation.
PageBase {
    id: page
    title: Tr.Text("WorkItemListTitle")

    readonly property var vm: bindingContext

    WorkItemRowColorConverter { id: rowColor }
    DateTextConverter { id: dateText }
    UpcomingDateColorConverter { id: upcoming }
    BoolToTextConverter { id: flagText }
    RecordField { id: field }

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
            objectName: "list"
            model: vm.WorkItems
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: ListRow {
                id: row
                required property var modelData
                readonly property var date: field.Read(modelData, "Date")
                readonly property bool flagged: field.Read(modelData, "Flag")

                color: rowColor.Convert(modelData)
                marker: upcoming.Convert(date)
                label: title.text

                Label {
                    id: title
                    objectName: "workItemText"
                    text: field.Read(modelData, "Text2")
                    color: row.textColor
                    font.pixelSize: 16
                    font.bold: true
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                RowLayout {
                    spacing: 16
                    Layout.fillWidth: true

                    Label {
                        objectName: "patientCode"
                        text: field.Read(modelData, "PatientCode")
                        color: row.textColor
                        font.pixelSize: 14
                    }
                    Label {
                        objectName: "date"
                        text: dateText.Convert(row.date) || ""
                        color: row.textColor
                        font.pixelSize: 14
                    }
                    Label {
                        objectName: "flag"
                        visible: row.flagged
                        text: Tr.Text("FlagLabel") + ": " + flagText.Convert(row.flagged)
                        color: row.textColor
                        font.pixelSize: 14
                        font.bold: true
                    }
                    Item { Layout.fillWidth: true }
                }
            }
        }
        Binding { target: list; property: "Command"; value: vm.ItemSelectedCommand }
    }
}
