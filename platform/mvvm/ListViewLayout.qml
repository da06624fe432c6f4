// SPDX-License-Identifier: MIT
import QtQuick

ListView {
    id: list
    objectName: "list"

    signal rowTapped(int index)

    clip: true
    currentIndex: -1
    highlightMoveDuration: 0
    highlight: Rectangle { color: "lightsteelblue" }

    TapHandler {
        onTapped: eventPoint => {
            const index = list.indexAt(eventPoint.position.x + list.contentX, eventPoint.position.y + list.contentY)
            if (index >= 0)
                list.rowTapped(index)
        }
    }
}
