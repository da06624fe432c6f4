// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm

// Three buttons in a scrolling column, the last below the bottom of a 600 px window.
PageBase {
    PageColumn {
        Button { objectName: "first"; text: "First"; Layout.preferredHeight: 48 }
        Button { objectName: "second"; text: "Second"; Layout.preferredHeight: 48 }
        Item { Layout.preferredHeight: 900 }
        Button { objectName: "third"; text: "Third"; Layout.preferredHeight: 48 }
    }
}
