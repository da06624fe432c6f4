// SPDX-License-Identifier: MIT
import QtQuick
import Toast

// Shows the current toasts in a column, oldest on top, newest nearest the bottom edge. The
// overlay lies over the lower part of the page, which stays where it is: a toast coming or
// going moves no control. A tap on a toast dismisses it, so a control it covers is one tap
// away; elsewhere the overlay takes no input. Toasts that do not fit the overlay's height are
// cut off at its top, so the window keeps the navigation bar out of the overlay.
Item {
    id: overlay

    // A toast's kind shows in its tint and in a stripe at its leading edge, per ToastKind
    // number: information, success, error, warning.
    readonly property var kindTints: ["#E3F2FD", "#E8F5E9", "#FFEBEE", "#FFF3E0"]
    readonly property var kindColors: ["#1565C0", "#2E7D32", "#C62828", "#E65100"]

    implicitHeight: toasts.count > 0 ? column.implicitHeight + 2 * column.anchors.margins : 0
    clip: true

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        spacing: 6

        Repeater {
            id: toasts
            model: ToastModel

            // Light inside a dark border: whatever colour lies next to a toast (the home
            // band's comes from the server), the one or the other stands out from it.
            delegate: Rectangle {
                required property int kind
                required property string title
                required property string message
                required property var toastId

                objectName: "toast"
                width: column.width
                height: texts.implicitHeight + 16
                radius: 6
                color: overlay.kindTints[kind] ?? "#F5F5F5"
                border.width: 2
                border.color: "#263238"

                // Takes the whole tap: the control under the toast gets none of it.
                MouseArea {
                    objectName: "toastDismiss"
                    anchors.fill: parent
                    onClicked: ToastModel.Remove(toastId)
                }

                // Inside a line of the tint, which keeps the border's company all round.
                Rectangle {
                    objectName: "toastStripe"
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 4 }
                    width: 8
                    color: overlay.kindColors[kind] ?? "#424242"
                }

                Column {
                    id: texts
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                    anchors.leftMargin: 24
                    anchors.rightMargin: 12
                    spacing: 4

                    Text {
                        objectName: "toastTitle"
                        width: parent.width
                        visible: text.length > 0
                        text: title
                        color: "#1B1B1B"
                        font.bold: true
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "toastMessage"
                        width: parent.width
                        visible: text.length > 0
                        text: message
                        color: "#1B1B1B"
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
