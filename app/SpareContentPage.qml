// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A second content page that nothing opens.
Page {
    Label {
        anchors.centerIn: parent
        text: "TornelAppsDoctor"
    }
}
