// SPDX-License-Identifier: MIT
import QtQuick

ListView {
    id: list
    objectName: "list"

    signal rowTapped(int index)

    clip: true
    currentIndex: -1
    highlightMoveDuration: 0
    // The current row, tinted over the row's own background; framed while the list has the
    // keyboard.
    highlight: Rectangle {
        color: "#400D47A1"
        border.width: list.activeFocus ? 3 : 0
        border.color: "#0D47A1"
        z: 2
    }

    // From the keyboard: Tab reaches the list, the arrows move over the rows and Enter or
    // Space taps the current one.
    activeFocusOnTab: true
    keyNavigationEnabled: true
    onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
    Keys.onReturnPressed: if (currentIndex >= 0) list.rowTapped(currentIndex)
    Keys.onEnterPressed: if (currentIndex >= 0) list.rowTapped(currentIndex)
    Keys.onSpacePressed: if (currentIndex >= 0) list.rowTapped(currentIndex)

    TapHandler {
        onTapped: eventPoint => {
            const index = list.indexAt(eventPoint.position.x + list.contentX, eventPoint.position.y + list.contentY)
            if (index >= 0)
                list.rowTapped(index)
        }
    }
}
