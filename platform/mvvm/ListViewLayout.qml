// SPDX-License-Identifier: MIT
import QtQuick

ListView {
    id: list
    objectName: "list"

    signal rowTapped(int index)

    clip: true
    currentIndex: -1
    // The current row, tinted over the row's own background: the row that has the keyboard
    // focus, so that one highlight shows which row Enter opens. It is placed on the row at
    // once (the list would move it there on its next animation frame).
    highlightFollowsCurrentItem: false
    highlight: Rectangle {
        y: list.currentItem ? list.currentItem.y : 0
        width: list.width
        height: list.currentItem ? list.currentItem.height : 0
        color: "#400D47A1"
        z: 2
    }

    // From the keyboard: Tab reaches the list, the arrows move over the rows and Enter or
    // Space taps the current one. A row that takes the focus becomes the current one; the
    // list, given the focus from outside, hands it to its current row (the first when there
    // is none, also one that arrives while the list has the focus), not to the row that had
    // it last.
    activeFocusOnTab: true
    keyNavigationEnabled: true

    function focusCurrentRow() {
        if (!activeFocus)
            return
        if (currentIndex < 0 && count > 0)
            currentIndex = 0
        if (currentItem && !currentItem.activeFocus)
            currentItem.forceActiveFocus(Qt.TabFocusReason)
    }
    function rowHolding(item) {
        for (; item && item !== list; item = item.parent) {
            if (item.parent === list.contentItem)
                return item
        }
        return null
    }
    onActiveFocusChanged: focusCurrentRow()
    onCountChanged: focusCurrentRow()

    property bool rowFocused: false
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            const row = list.rowHolding(list.Window.window.activeFocusItem)
            const entering = row !== null && !list.rowFocused
            list.rowFocused = row !== null
            if (entering)
                list.focusCurrentRow()
            else if (row !== null)
                list.currentIndex = list.indexAt(row.x + row.width / 2, row.y + row.height / 2)
        }
    }

    Keys.onReturnPressed: if (currentIndex >= 0) list.rowTapped(currentIndex)
    Keys.onEnterPressed: if (currentIndex >= 0) list.rowTapped(currentIndex)
    Keys.onSpacePressed: if (currentIndex >= 0) list.rowTapped(currentIndex)

    // Declared in the list, the handler sits on its content item: the tap's position is in the
    // content's coordinates already, scrolled or not.
    TapHandler {
        onTapped: eventPoint => {
            const index = list.indexAt(eventPoint.position.x, eventPoint.position.y)
            if (index >= 0)
                list.rowTapped(index)
        }
    }
}
