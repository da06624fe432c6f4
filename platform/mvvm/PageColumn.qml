// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page's content as a column that fills the page and scrolls when the page is too short for
// it: on a small phone every control stays reachable by touch, and PageBase scrolls the one
// Tab reaches into view. Where the page is tall enough the column is as high as the page, so
// a filler (Layout.fillHeight) still holds a control at the bottom edge.
Flickable {
    id: scroller

    default property alias columnData: column.data
    property alias spacing: column.spacing
    property real margins: 0

    anchors.fill: parent
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * margins)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    ColumnLayout {
        id: column
        x: scroller.margins
        y: scroller.margins
        width: scroller.width - 2 * scroller.margins
        height: scroller.contentHeight - 2 * scroller.margins
    }
}
