// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Translator

// The patient search: a typed identifier (Enter searches) or, with the large button, a scanned
// barcode.
PageBase {
    id: page
    title: Tr.Text("SearchTitle")

    readonly property var vm: bindingContext

    PageColumn {
        margins: 24
        spacing: 12

        Label {
            text: Tr.Text("PatientIdentifierLabel")
        }
        TextField {
            objectName: "patientIdentifier"
            text: vm.PatientIdentifier
            onTextEdited: vm.PatientIdentifier = text
            onAccepted: searchButton.clicked()
            focus: true
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Layout.preferredHeight: 48
            Layout.fillWidth: true
        }
        CommandButton {
            id: searchButton
            objectName: "searchButton"
            text: Tr.Text("SearchButton")
            command: vm.SearchCommand
            Layout.fillWidth: true
        }

        CommandButton {
            objectName: "scanButton"
            text: Tr.Text("ScanButton")
            command: vm.ScanCommand
            highlighted: true
            icon.source: "icons/scan.svg"
            icon.color: "transparent"
            icon.width: 48
            icon.height: 48
            display: AbstractButton.TextUnderIcon
            font.pixelSize: 20
            font.bold: true
            Layout.fillWidth: true
            Layout.preferredHeight: 128
            Layout.topMargin: 24
        }
        BusyIndicator {
            objectName: "busy"
            running: vm.IsBusy
            visible: running
            Layout.alignment: Qt.AlignHCenter
        }

        Item { Layout.fillHeight: true }
    }
}
