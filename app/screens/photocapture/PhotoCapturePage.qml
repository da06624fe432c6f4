// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.iOS
import QoAppMobile.Translator

// The photo screen: the patient, the picture (a placeholder until a photo is taken) over the
// reference picker and the take and send buttons; dimmed while the camera or the upload works.
PageBase {
    id: page
    title: Tr.Text("PhotoTitle")

    readonly property var vm: bindingContext

    PageColumn {
        margins: 16
        spacing: 12
        opacity: vm.ContentOpacity

        PatientBanner {
            record: vm.Record
            Layout.fillWidth: true
        }
        Image {
            objectName: "photo"
            source: vm.PhotoSource.Url
            fillMode: Image.PreserveAspectFit
            // Decoded at the size shown, not at the camera's.
            sourceSize.width: width
            sourceSize.height: height
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Not the picture's own size: on a short screen the picture shrinks to this and
            // the page scrolls to the buttons.
            Layout.preferredHeight: 160
            Layout.minimumHeight: 120
        }

        ReferencePicker {
            choice: vm.References
            Layout.fillWidth: true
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
    // How far a send has gone, in the corner beside the patient's name, over no control.
    SendProgressCard {
        objectName: "sendProgress"
        progress: vm.SendProgress
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
    }
}
