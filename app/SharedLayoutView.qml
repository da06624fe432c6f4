// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A reusable strip that the pages' layouts place; its content is all its own.
Pane {
    RowLayout {
        anchors.fill: parent
        Label {
            text: "TornelAppsDoctor"
            font.bold: true
            Layout.fillWidth: true
        }
    }
}
