// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

ComboBox {
    id: box
    objectName: "comboBox"

    // The entries of the open list: as high as a finger needs, the one under the keyboard or
    // the finger in the highlight colour with the text colour made for it (the plain style
    // draws it white on light grey).
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property var modelData

        width: ListView.view.width
        implicitHeight: 48
        text: modelData
        highlighted: box.highlightedIndex === index
        font.weight: box.currentIndex === index ? Font.DemiBold : Font.Normal

        contentItem: Text {
            text: entry.text
            font: entry.font
            color: entry.highlighted ? box.palette.highlightedText : box.palette.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: entry.highlighted ? box.palette.highlight : box.palette.base
        }
    }
}
