// SPDX-License-Identifier: MIT
import QtQuick
import Toast

// Lays the current toasts over the content below it, stacked top-down in the order they came.
// It takes no input, so the page underneath stays usable. Place it over the navigation stack.
Item {
    id: overlay

    // Background per ToastKind number: information, success, error, warning.
    readonly property var kindColors: ["#1565c0", "#2e7d32", "#c62828", "#e65100"]

    z: 1000

    Column {
        anchors { top: parent.top; left: parent.left; right: parent.right; margins: 12 }
        spacing: 8

        Repeater {
            model: ToastModel

            delegate: Rectangle {
                required property int kind
                required property string title
                required property string message

                objectName: "toast"
                width: parent.width
                height: texts.implicitHeight + 24
                radius: 8
                color: overlay.kindColors[kind] ?? "#424242"
                opacity: 0.95

                Column {
                    id: texts
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                    spacing: 4

                    Text {
                        objectName: "toastTitle"
                        width: parent.width
                        visible: text.length > 0
                        text: title
                        color: "white"
                        font.bold: true
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "toastMessage"
                        width: parent.width
                        visible: text.length > 0
                        text: message
                        color: "white"
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
