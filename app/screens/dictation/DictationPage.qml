// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Translator
import QoAppMobile.iOS

// The dictation: the patient and the work item being answered, the recorder's state and
// running time, one large record/stop button, play and send, the reference item and the flag.
// The content is dimmed, under a busy indicator, while the screen works.
PageBase {
    id: page
    title: Tr.Text("DictationTitle")

    readonly property var vm: bindingContext

    // A command button whose caption stays readable (4.5:1) while it cannot run its command.
    // Enter is CommandButton's already: handlers added here would run the command twice.
    component ActionButton: CommandButton {
        id: button
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        contentItem: Text {
            text: button.text
            font: button.font
            color: !button.enabled ? "#37474F" : button.highlighted ? button.palette.brightText : button.palette.buttonText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    PageColumn {
        objectName: "content"
        margins: 20
        spacing: 12
        opacity: vm.ContentOpacity

        PatientBanner {
            record: vm.Record
            Layout.fillWidth: true
        }
        Label {
            objectName: "workItemText"
            text: Tr.Text("WorkItemLabel") + ": " + vm.WorkItemText
            visible: vm.WorkItemText !== ""
            font.pixelSize: 16
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        Label {
            objectName: "statusText"
            text: vm.StatusText
            font.pixelSize: 18
            font.bold: true
            // Red reads as recording (or as an error): only a running recording is drawn in it.
            color: vm.IsRecording ? "#B71C1C" : palette.windowText
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "elapsedText"
            text: vm.ElapsedText
            font.pixelSize: 48
            font.family: "monospace"
            // The playback's text (running time and length) shrinks to the page's width.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            Layout.minimumHeight: 56
        }

        // Always enabled: recording is enabled on the first appearing without an announcement,
        // so the button asks its command each time it is used.
        RoundButton {
            id: recordButton
            objectName: "recordButton"
            text: vm.RecordStateText
            font.pixelSize: 22
            font.bold: true
            // Round and as large as the page allows.
            Layout.preferredWidth: height
            Layout.preferredHeight: 140
            Layout.minimumHeight: 72
            Layout.maximumHeight: 140
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignHCenter
            Accessible.name: Tr.Text("RecordButton")
            palette.buttonText: "#FFFFFF"
            background: Rectangle {
                radius: width / 2
                color: recordButton.down ? "#8E0000" : "#C62828"
                border.width: recordButton.visualFocus ? 3 : 0
                border.color: "#212121"
            }
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: {
                if (vm.RecordCommand.CanExecute(null))
                    vm.RecordCommand.Execute(null)
            }
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true

            ActionButton {
                objectName: "playButton"
                text: Tr.Text("PlayButton")
                command: vm.PlayCommand
            }
            ActionButton {
                objectName: "sendButton"
                text: Tr.Text("SendButton")
                command: vm.SendCommand
                highlighted: true
            }
        }

        ReferencePicker {
            choice: vm.References
            Layout.fillWidth: true
        }

        CheckBox {
            objectName: "flag"
            text: Tr.Text("FlagLabel")
            checked: vm.Flag
            onToggled: vm.Flag = checked
            font.pixelSize: 16
            Layout.preferredHeight: 48
        }

        Item { Layout.fillHeight: true }
    }

    // While the screen works, above all while the recording is on its way (Back waits for it).
    // In the corner beside the patient's name, where it covers no control.
    BusyIndicator {
        id: working
        objectName: "working"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        running: vm.IsWorking
        visible: running
    }
    // How far a send has gone, beside the busy indicator.
    SendProgressCard {
        objectName: "sendProgress"
        progress: vm.SendProgress
        anchors.right: working.left
        anchors.verticalCenter: working.verticalCenter
    }
}
