// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A content page that nothing opens.
Page {
    Label {
        anchors.centerIn: parent
        text: "TornelAppsDoctor"
    }
}
