// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm
import Toast

// The main window, phone-sized: the navigation stack, and the toasts over its pages, never over
// the navigation bar with its back control.
ApplicationWindow {
    width: 400
    height: 760
    minimumWidth: 320
    minimumHeight: 480
    title: "TornelAppsDoctor"
    color: "#FAFAFA"
    // Body text of every page, large enough to read at a glance.
    font.pixelSize: 16

    palette {
        highlight: "#00796B"
        highlightedText: "#FFFFFF"
        button: "#E0F2F1"
        buttonText: "#004D40"
        link: "#00796B"
        // The plain style draws highlighted buttons in these.
        dark: "#00796B"
        brightText: "#FFFFFF"
        // A button that cannot run its command must not look ready to, yet stay legible: every
        // kind of button, disabled, is the same mid grey with a dark caption, told apart at a
        // glance from the light teal, the teal and the bare enabled ones.
        disabled.dark: "#B0BEC5"
        disabled.brightText: "#263238"
        disabled.button: "#B0BEC5"
        disabled.buttonText: "#263238"
    }

    Item {
        id: pageHost
        objectName: "pageHost"
        anchors.fill: parent
    }

    ToastOverlay {
        avoid: pageHost
        anchors.fill: parent
        anchors.topMargin: NavigationBar.height
    }
}
