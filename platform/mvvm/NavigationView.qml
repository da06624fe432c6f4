// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The navigation stack's view: a tool bar with the back control and the current page's
// title over a StackView. NavigationPage (C++) makes every change through the functions.
Page {
    id: view

    signal backRequested()

    anchors.fill: parent
    focus: true

    function pushPage(page, animated) {
        stack.push(page, {}, animated ? StackView.PushTransition : StackView.Immediate)
    }

    function popPage(page, animated) {
        stack.pop(animated ? StackView.PopTransition : StackView.Immediate)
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
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "backButton"
                text: "\u2039"
                visible: stack.depth > 1
                onClicked: view.backRequested()
            }
            Label {
                text: stack.currentItem ? stack.currentItem.title : ""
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

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            event.accepted = true
            view.backRequested()
        }
    }
}
