// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import CustomRenderer
import QoAppMobile.Core
import QoAppMobile.Translator

// Today's entries: a row shows the entry's time, marked while it is coming up, and its
// patient; a tap (or Enter on a focused row) opens the patient's file.
PageBase {
    id: page
    title: Tr.Text("DateRangeListTitle")

    readonly property var vm: bindingContext

    DateRangeRowColorConverter { id: rowColor }
    UpcomingDateColorConverter { id: upcoming }
    PersonNameConverter { id: personName }
    RecordField { id: field }

    function timeText(date) {
        return date ? Qt.formatTime(date, "HH:mm") : ""
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListStatusBar {
            busy: vm.IsLoading
            Layout.fillWidth: true
        }

        ItemTappedListView {
            id: list
            objectName: "list"
            model: vm.Entries
            Layout.fillWidth: true
            Layout.fillHeight: true

            // A chosen entry goes to the view model; the row does not stay selected, so the
            // same entry can be chosen again after coming back.
            onSelectedItemChanged: {
                if (selectedItem) {
                    vm.SelectedEntry = selectedItem
                    selectedItem = null
                }
            }

            delegate: ListRow {
                id: row
                required property var modelData
                readonly property var start: field.Read(modelData, "Date1")
                readonly property var end: field.Read(modelData, "Date2")
                readonly property var patient: field.Read(modelData, "Patient")

                color: rowColor.Convert(modelData)
                marker: upcoming.Convert(start)
                label: time.text + " " + name.text

                Label {
                    id: time
                    objectName: "time"
                    text: page.timeText(row.start) + (row.end ? " \u2013 " + page.timeText(row.end) : "")
                    color: row.textColor
                    font.pixelSize: 14
                    font.bold: true
                }
                Label {
                    id: name
                    objectName: "patientName"
                    text: personName.Convert(row.patient) || ""
                    color: row.textColor
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "patientCode"
                    text: field.Read(row.patient, "PatientCode") || ""
                    color: row.textColor
                    font.pixelSize: 14
                }
            }
        }
    }
}
