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

            delegate: Rectangle {
                required property var modelData
                required property int index

                objectName: "patientRow" + index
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
                        text: personName.Convert(modelData) ?? ""
                        color: "#1B1B1B"
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                        width: parent.width
                    }
                    Text {
                        text: [field.Read(modelData, "PatientCode"), addressLine.Convert(modelData)].filter(part => !!part).join("  \u00B7  ")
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
            color: "#37474F"
            font.pixelSize: 16
            Layout.margins: 24
            visible: !vm.IsLoading && list.count === 0
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
