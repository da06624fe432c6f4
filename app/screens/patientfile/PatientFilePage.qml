// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Core
import QoAppMobile.Translator

// One patient's file: who the patient is, the reference (marked when it is missing) and the
// two actions, a dictation and a photo, as large buttons; two further actions are not
// available and show disabled.
PageBase {
    id: page
    title: Tr.Text("PatientFileTitle")

    readonly property var vm: bindingContext
    RecordField { id: field }
    readonly property Style emptyStyle: vm.EmptyFieldStyle

    PersonNameConverter { id: personName }
    AddressLineConverter { id: addressLine }

    component FieldLabel: Label {
        color: "#455A64"
        font.pixelSize: 14
        Layout.topMargin: 10
    }
    component FieldValue: Label {
        color: "#1B1B1B"
        font.pixelSize: 16
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    // A further action of the patient file that is not available: shown, never enabled.
    component UnavailableButton: CommandButton {
        flat: false
        font.pixelSize: 14
        icon.color: "transparent"
        Layout.fillWidth: true
        Layout.preferredHeight: 48
    }

    PageColumn {
        margins: 16
        spacing: 2

        Label {
            objectName: "patientName"
            text: personName.Convert(vm.Record) ?? ""
            color: "#1B1B1B"
            font.pixelSize: 22
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        FieldLabel { text: Tr.Text("PatientCodeLabel") }
        FieldValue {
            objectName: "patientCode"
            text: [field.Read(vm.Record, "PatientCode"), field.Read(vm.Record, "PatientId")].filter(part => !!part).join("  \u00B7  ")
        }

        FieldLabel { text: Tr.Text("AddressLabel") }
        FieldValue {
            objectName: "address"
            text: addressLine.Convert(vm.Record) ?? ""
        }

        FieldLabel { text: Tr.Text("ReferenceLabel") }
        FieldValue {
            objectName: "reference"
            // An empty reference shows as a dash in the empty-field style.
            text: field.Read(vm.Record, "Reference") ? field.Read(vm.Record, "Reference") : "\u2014"
            color: page.emptyStyle ? page.emptyStyle.textColor : "#1B1B1B"
            font.italic: page.emptyStyle ? page.emptyStyle.italic : false
            leftPadding: page.emptyStyle ? 8 : 0
            rightPadding: leftPadding
            background: Rectangle { color: page.emptyStyle ? page.emptyStyle.backgroundColor : "transparent" }
            Layout.fillWidth: false
        }

        Repeater {
            model: [field.Read(vm.Record, "Text1"), field.Read(vm.Record, "Text2"), field.Read(vm.Record, "Text3")].filter(text => !!text)
            FieldValue {
                required property string modelData
                text: modelData
                Layout.topMargin: 10
            }
        }

        CommandButton {
            objectName: "dictationButton"
            text: Tr.Text("DictationButton")
            command: vm.DictationCommand
            highlighted: true
            font.pixelSize: 18
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            Layout.topMargin: 24
        }
        CommandButton {
            objectName: "photoButton"
            text: Tr.Text("PhotoButton")
            command: vm.PhotoCommand
            highlighted: true
            font.pixelSize: 18
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            Layout.topMargin: 12
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.topMargin: 20

            UnavailableButton {
                objectName: "unavailable1"
                text: Tr.Text("TodayButton")
                icon.source: "icons/today.svg"
                command: vm.UnimplementedCommand1
            }
            UnavailableButton {
                objectName: "unavailable2"
                text: Tr.Text("WorkItemsButton")
                icon.source: "icons/workitems.svg"
                command: vm.UnimplementedCommand2
            }
        }

        Item { Layout.fillHeight: true }
    }
}
