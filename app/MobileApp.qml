// SPDX-License-Identifier: MIT
import QtQuick
import Mvvm

// The application's resources, shared by the pages and found by name.
QtObject {
    // Marks a patient field that holds no value.
    readonly property Style emptyField: Style {
        textColor: "#B3261E"
        backgroundColor: "#FDECEA"
        italic: true
    }
}
