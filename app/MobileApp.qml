// SPDX-License-Identifier: MIT
import QtQuick

// The application's resources, shared by the pages and found by name.
QtObject {
    // Marks a patient field that holds no value.
    readonly property QtObject emptyField: QtObject {
        readonly property color textColor: "#B3261E"
        readonly property color backgroundColor: "#FDECEA"
        readonly property bool italic: true
    }
}
