// SPDX-License-Identifier: MIT
import QtQuick

// The keyboard focus made visible: a frame laid over the control that has it, whatever kind
// of control that is, so a person sees where Tab went and what Enter will run. The frame is a
// dark line outside a white one, 2 px each: on any colour a control or page may have (a light
// field, a teal button, a red one) one of the two stands out by 3:1 or more.
Rectangle {
    id: ring

    // The item that has the active focus; the frame shows on it when Tab stops there (a
    // focus scope holding the focus for its children shows none).
    property Item target: null
    readonly property bool shown: target !== null && target.activeFocusOnTab

    // Laid over the control as its own child, so that it moves, scrolls and is clipped with it.
    parent: shown ? target : null
    visible: shown
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 1000
    radius: shown && typeof target.radius === "number" ? target.radius : 0
    color: "transparent"
    border.width: 2
    border.color: "#1B1B1B"

    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: 2
        border.color: "#FFFFFF"
    }
}
