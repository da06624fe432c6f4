// SPDX-License-Identifier: MIT
pragma Singleton
import QtQml

// The navigation bar's height, shared by the bar (NavigationView.qml) and whatever the window
// lays over the pages that must leave the bar free (the toasts).
QtObject {
    readonly property int height: 56
}
