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
    // Space taps the current one. The row that has the focus is always the current one, so
    // that the highlight shows which row Enter opens and the arrows go on from it: a row
    // that takes the focus (by Tab, by a tap, or back on the page) becomes the current one,
    // and stays it when the tap's command clears the selection. The list, given the focus
    // from outside or left with it when its rows are made anew, hands it to its current row
    // (the first when there is none), not to the row that had it last.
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
    function indexOfRow(row) {
        return indexAt(row.x + row.width / 2, row.y + row.height / 2)
    }
    onActiveFocusChanged: focusCurrentRow()
    onCountChanged: focusCurrentRow()
    // No current row (the selection cleared, the rows made anew) while the list has the focus:
    // the focused row is the current one.
    onCurrentIndexChanged: {
        if (currentIndex >= 0 || !activeFocus)
            return
        const row = rowHolding(list.Window.activeFocusItem)
        if (row !== null)
            currentIndex = indexOfRow(row)
        else
            focusCurrentRow()
    }

    property bool rowFocused: false
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged() {
            const focused = list.Window.window.activeFocusItem
            const row = list.rowHolding(focused)
            const entering = row !== null && !list.rowFocused
            // A row hands the focus back to the list when the list takes it out (its rows made
            // anew, or gone): the current row is focused once the list has settled, not the
            // one on its way to be destroyed, which would keep the window's focus once gone.
            const rowLeft = focused === list && list.rowFocused
            list.rowFocused = row !== null
            if (rowLeft)
                Qt.callLater(list.focusCurrentRow)
            else if (entering || focused === list)
                list.focusCurrentRow()
            else if (row !== null)
                list.currentIndex = list.indexOfRow(row)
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
            if (index < 0)
                return
            // As a tapped button does, the tapped row takes the focus.
            list.currentIndex = index
            list.currentItem.forceActiveFocus(Qt.MouseFocusReason)
            list.rowTapped(index)
        }
    }
}
