// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QoAppMobile.Translator

// How much of a send has gone out, from its first bytes until the send ends: a card drawn
// over the dimmed page at full strength, so that it stays readable, where it covers no
// control. Its width is that of the widest figure, so it does not twitch as the figure grows.
Rectangle {
    id: card

    // The part sent, 0 to 1; nothing is shown at 0.
    property real progress: 0

    visible: progress > 0
    color: "#FFFFFF"
    border.color: "#37474F"
    border.width: 1
    radius: 6
    implicitWidth: column.implicitWidth + 20
    implicitHeight: column.implicitHeight + 12

    TextMetrics {
        id: widest
        font: figure.font
        text: Tr.Text("SendProgress").arg(100)
    }

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 4

        Label {
            id: figure
            objectName: "sendProgressText"
            text: Tr.Text("SendProgress").arg(Math.floor(card.progress * 100))
            color: "#1B1B1B"
            font.pixelSize: 16
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: Math.ceil(widest.advanceWidth)
        }
        ProgressBar {
            objectName: "sendProgressBar"
            value: card.progress
            Layout.fillWidth: true
        }
    }
}
