// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.iOS
import QoAppMobile.Translator

// The photo screen: the picture (a placeholder until a photo is taken) over the reference
// picker and the take and send buttons; dimmed while the camera or the upload works.
PageBase {
    id: page
    title: Tr.Text("PhotoTitle")

    readonly property var vm: bindingContext

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        opacity: vm.ContentOpacity

        Image {
            objectName: "photo"
            source: vm.PhotoSource.Url
            fillMode: Image.PreserveAspectFit
            // Decoded at the size shown, not at the camera's.
            sourceSize.width: width
            sourceSize.height: height
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Label {
            text: Tr.Text("ReferenceItemLabel")
            font.pixelSize: 14
        }
        AppBindablePicker {
            id: picker
            objectName: "referencePicker"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
        }
        // PascalCase properties are bound by hand (a declaration cannot name them), and the
        // selection is kept equal both ways by hand: a QML handler cannot name a signal that
        // starts with a capital letter, and a two-way Binding would be a binding loop.
        Binding { target: picker; property: "ItemsSource"; value: vm.ReferenceItems }
        Component.onCompleted: {
            picker.SelectedItem = vm.SelectedReference
            vm.SelectedReferenceChanged.connect(() => picker.SelectedItem = vm.SelectedReference)
            picker.SelectedItemChanged.connect(() => vm.SelectedReference = picker.SelectedItem)
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            CommandButton {
                objectName: "takePhotoButton"
                text: Tr.Text("TakePhotoButton")
                command: vm.TakePhotoCommand
                Layout.fillWidth: true
                Layout.preferredHeight: 48
            }
            CommandButton {
                objectName: "sendButton"
                text: Tr.Text("SendButton")
                command: vm.SendCommand
                highlighted: true
                Layout.fillWidth: true
                Layout.preferredHeight: 48
            }
        }
    }

    BusyIndicator {
        objectName: "working"
        anchors.centerIn: parent
        running: vm.IsWorking
        visible: running
    }
}
