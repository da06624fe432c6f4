// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm

// The navigation stack's view: a tool bar with the back control and the current page's
// title over a StackView. NavigationPage (C++) makes every change through the functions.
Page {
    id: view

    signal backRequested()

    // The tool bar's colours; they follow the window's palette unless the app sets them.
    property color barBackgroundColor: palette.base
    property color barTextColor: palette.windowText

    anchors.fill: parent
    focus: true

    // A move that shows another page holds taps off (see the shield); the first page, set
    // without a transition, holds nothing.
    function holdTaps(animated) {
        if (animated)
            tapHold.restart()
    }

    // A change of the page under the finger that is no move (a send that has just ended)
    // holds taps and keys off as a move does.
    function holdInput() {
        tapHold.restart()
    }

    function pushPage(page, animated) {
        holdTaps(animated)
        stack.push(page, {}, animated ? StackView.PushTransition : StackView.Immediate)
    }

    function popPage(page, animated) {
        holdTaps(animated)
        stack.pop(animated ? StackView.PopTransition : StackView.Immediate)
    }

    function popToRoot(page, animated) {
        holdTaps(animated)
        stack.pop(null, animated ? StackView.PopTransition : StackView.Immediate)
    }

    // Takes a page below the top off the stack; the top page stays shown throughout.
    function removePage(page, animated) {
        const kept = []
        for (let i = 0; i < stack.depth; ++i) {
            const item = stack.get(i)
            if (item !== page)
                kept.push(item)
        }
        stack.rebuilding = true
        stack.clear(StackView.Immediate)
        stack.push(kept, StackView.Immediate)
        stack.rebuilding = false
    }

    header: ToolBar {
        implicitHeight: NavigationBar.height

        background: Rectangle {
            color: view.barBackgroundColor

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: view.palette.mid
            }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: backButton.visible ? 4 : 16
            anchors.rightMargin: 16
            spacing: 4

            ToolButton {
                id: backButton
                objectName: "backButton"
                visible: stack.depth > 1
                icon.source: "icons/back.svg"
                icon.color: view.barTextColor
                icon.width: 24
                icon.height: 24
                display: AbstractButton.IconOnly
                Accessible.name: qsTr("Back")
                // Reached with Tab; a click leaves the keyboard focus where the page put it.
                focusPolicy: Qt.TabFocus
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48

                onClicked: view.backRequested()
                Keys.onReturnPressed: view.backRequested()
                Keys.onEnterPressed: view.backRequested()
            }
            Label {
                objectName: "pageTitle"
                text: stack.currentItem ? stack.currentItem.title : ""
                color: view.barTextColor
                font.pixelSize: 18
                font.bold: true
                elide: Label.ElideRight
                Layout.fillWidth: true
            }
        }
    }

    StackView {
        id: stack
        objectName: "stack"

        property bool rebuilding: false

        anchors.fill: parent
        focus: true
    }

    // Wherever the keyboard focus is in the window, it shows.
    FocusRing {
        target: view.Window.activeFocusItem
    }

    // While pages move, a tap would land on whichever page passes under the finger, most
    // often the one being pushed in answer to the tap before it (or on the back control once
    // more): taps go nowhere until the stack has settled, and not before a double click's
    // interval has passed since the move began. The transition alone is no such bound: the threaded render loop counts its
    // animation time in display frames, and where frames come faster than the display's rate
    // (Xvfb, a driver without vsync) a 400 ms push is over in 100 ms, before the second tap of
    // the double tap that started it.
    Timer {
        id: tapHold
        interval: Qt.styleHints.mouseDoubleClickInterval
    }
    // Over the bar too, so a double tap on the back control leaves one page.
    MouseArea {
        id: shield
        objectName: "transitionShield"
        parent: view
        anchors.fill: parent
        z: 1
        enabled: stack.busy || tapHold.running
        acceptedButtons: Qt.AllButtons
    }

    // Keys are held off while taps are; and a key held down runs its command once.
    KeyHold {
        window: view.Window.window
        held: shield.enabled
    }

    // Back held down goes back once: its auto-repeat would leave the pages below too, or
    // answer a question the first press asked.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            if (!event.isAutoRepeat)
                view.backRequested()
        }
    }
}
