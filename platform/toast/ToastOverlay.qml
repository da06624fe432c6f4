// SPDX-License-Identifier: MIT
import QtQuick
import Toast

// Shows the current toasts in a column, oldest first, over the pages (the window lays the
// overlay below the navigation bar). The pages stay where they are: a toast coming or going
// moves no control. The column stands at the overlay's top, where pages show what they are
// about (a patient's name, a logo, a greeting), unless a control of the page under it
// (`avoid`) lies there: then at the bottom. It is placed when the first toast comes and stays
// there while any shows, so that no toast moves under a finger. A tap on a toast dismisses it,
// so a control it covers is one tap away; elsewhere the overlay takes no input. Toasts that do
// not fit the overlay's height are cut off.
Item {
    id: overlay

    // What the toasts leave uncovered where they can: the controls shown under this item.
    property Item avoid: null
    // Where the column stands.
    property bool atTop: true

    // A toast's kind shows in its tint and in a stripe at its leading edge, per ToastKind
    // number: information, success, error, warning.
    readonly property var kindTints: ["#E3F2FD", "#E8F5E9", "#FFEBEE", "#FFF3E0"]
    readonly property var kindColors: ["#1565C0", "#2E7D32", "#C62828", "#E65100"]
    readonly property int margins: 8

    clip: true

    function overlaps(a, b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height
    }
    function intersection(a, b) {
        const left = Math.max(a.x, b.x)
        const top = Math.max(a.y, b.y)
        return Qt.rect(left, top, Math.max(0, Math.min(a.x + a.width, b.x + b.width) - left),
                       Math.max(0, Math.min(a.y + a.height, b.y + b.height) - top))
    }

    // Whether a control shown under `item` reaches into `band` (scene coordinates). Controls
    // are what Tab stops at; a scrolling area (a list) counts by the rows it shows, and what a
    // clipping item hides does not count.
    function controlWithin(item, band) {
        if (!item.visible || item === overlay)
            return false
        const rect = item.mapToItem(null, 0, 0, item.width, item.height)
        if (item.activeFocusOnTab && !(item instanceof Flickable) && overlaps(rect, band))
            return true
        if (item.clip)
            band = intersection(band, rect)
        if (band.width <= 0 || band.height <= 0)
            return false
        for (let i = 0; i < item.children.length; ++i) {
            if (controlWithin(item.children[i], band))
                return true
        }
        return false
    }

    // Where the toasts would stand at the top (scene coordinates).
    function place() {
        const top = overlay.mapToItem(null, margins, margins, column.width, column.implicitHeight)
        atTop = avoid === null || !controlWithin(avoid, top)
    }

    Column {
        id: column

        // Placed once the first toast has its height, before it is drawn.
        property bool placed: false

        x: overlay.margins
        y: overlay.atTop ? overlay.margins : overlay.height - overlay.margins - height
        width: overlay.width - 2 * overlay.margins
        spacing: 6

        // After each layout, so also when the toasts come back at the height they left at.
        onPositioningComplete: {
            if (!placed && toasts.count > 0) {
                placed = true
                overlay.place()
            }
        }

        Repeater {
            id: toasts
            model: ToastModel
            onCountChanged: if (count === 0) column.placed = false

            // Light inside a dark border: whatever colour lies next to a toast (the home
            // band's comes from the server), the one or the other stands out from it.
            delegate: Rectangle {
                id: toast

                required property int kind
                required property string title
                required property string message
                required property var toastId
                // A tap that starts within a double click's interval of the toast's coming
                // is the second tap of the double tap that raised it, not a doctor who has
                // read it: it dismisses nothing.
                readonly property bool dismissable: !settling.running

                objectName: "toast"
                width: column.width
                height: texts.implicitHeight + 16
                radius: 6
                color: overlay.kindTints[kind] ?? "#F5F5F5"
                border.width: 2
                border.color: "#263238"

                Timer {
                    id: settling
                    interval: Qt.styleHints.mouseDoubleClickInterval
                    running: true
                }

                // Takes the whole tap: the control under the toast gets none of it.
                MouseArea {
                    objectName: "toastDismiss"
                    property bool dismissing: false
                    anchors.fill: parent
                    onPressed: dismissing = toast.dismissable
                    onClicked: if (dismissing) ToastModel.Remove(toast.toastId)
                }

                // Inside a line of the tint, which keeps the border's company all round.
                Rectangle {
                    objectName: "toastStripe"
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 4 }
                    width: 8
                    color: overlay.kindColors[toast.kind] ?? "#424242"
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
                        text: toast.title
                        color: "#1B1B1B"
                        font.bold: true
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "toastMessage"
                        width: parent.width
                        visible: text.length > 0
                        text: toast.message
                        color: "#1B1B1B"
                        font.pixelSize: 14
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }
}
