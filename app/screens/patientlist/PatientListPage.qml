// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import CustomRenderer
import QoAppMobile.Core
import QoAppMobile.Translator

// A list of patients, one row each: the name, the patient code and the address line, on
// alternating row colours. A tap opens the patient's file.
PageBase {
    id: page
    title: Tr.Text("PatientListTitle")

    readonly property var vm: bindingContext
    RecordField { id: field }

    PatientRowColorConverter { id: rowColor }
    PersonNameConverter { id: personName }
    AddressLineConverter { id: addressLine }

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
            objectName: "patients"
            model: vm.Patients
            Layout.fillWidth: true
            Layout.fillHeight: true

            Binding { target: list; property: "Command"; value: vm.ItemSelectedCommand }

            delegate: ListRow {
                id: row
                required property var modelData

                objectName: "patientRow" + index
                color: rowColor.Convert(modelData)
                label: name.text

                // Plain text elements: a list may hold thousands of rows.
                Text {
                    id: name
                    text: personName.Convert(row.modelData) ?? ""
                    color: row.textColor
                    font.pixelSize: 16
                    font.bold: true
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Text {
                    text: [field.Read(row.modelData, "PatientCode"), addressLine.Convert(row.modelData)].filter(part => !!part).join("  \u00B7  ")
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
            color: "#37474F"
            font.pixelSize: 16
            Layout.margins: 24
            visible: !vm.IsLoading && vm.IsEmptyAnswer
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
