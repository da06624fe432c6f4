// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm

// The tile's layout: a frame holding the picture over the caption. A tap anywhere on the
// frame, or Enter or Space while it has the keyboard focus, goes to the tap recogniser.
Rectangle {
    objectName: "frame"

    implicitWidth: 140
    implicitHeight: 140
    radius: 8
    color: palette.button
    border.color: palette.mid
    border.width: 1

    // Reached with Tab; Enter or Space taps it as a finger would.
    activeFocusOnTab: true
    Keys.onReturnPressed: tapRecognizer.SendTapped()
    Keys.onEnterPressed: tapRecognizer.SendTapped()
    Keys.onSpacePressed: tapRecognizer.SendTapped()

    TapGestureRecognizer {
        id: tapRecognizer
        objectName: "tapRecognizer"
    }

    TapHandler {
        onTapped: tapRecognizer.SendTapped()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6

        Image {
            objectName: "image"
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
        }

        Label {
            objectName: "label"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            // As wide as the tile, so that a long caption wraps instead of running past it.
            Layout.fillWidth: true
        }
    }
}
