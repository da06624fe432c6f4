// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// A single-line entry that carries a flag. The flag is registered as "isFlagged": a QML
// declaration may bind only lower-case names.
TextField {
    property bool isFlagged: false
}
