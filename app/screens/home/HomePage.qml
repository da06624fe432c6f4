// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import XLibraryTools
import QoAppMobile.Translator

// The home menu: the greeting and work-item count on a band in the accent colour over the
// menu tiles; a busy indicator in the band's corner while the page reads.
PageBase {
    id: page
    title: Tr.Text("HomeTitle")

    readonly property var vm: bindingContext
    // Until the server's accent colour is known the app's own one shows.
    readonly property color accent: vm.HomeAccentColor.valid ? vm.HomeAccentColor : palette.highlight
    // The server chooses the accent: white text on a dark one, black on a light one, so the
    // band's text stays legible (WCAG AA) either way.
    readonly property color bandTextColor: luminance(accent) > 0.179 ? "black" : "white"

    function luminance(color) {
        const linear = value => value <= 0.03928 ? value / 12.92 : Math.pow((value + 0.055) / 1.055, 2.4)
        return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b)
    }

    PageColumn {
        spacing: 0

        Rectangle {
            objectName: "band"
            color: page.accent
            Layout.fillWidth: true
            Layout.preferredHeight: bandText.implicitHeight + 32

            ColumnLayout {
                id: bandText
                anchors.fill: parent
                anchors.margins: 16
                // The texts keep clear of the busy indicator in the corner.
                anchors.rightMargin: 16 + busy.width
                spacing: 4

                Label {
                    text: Tr.Text("WelcomeLabel")
                    color: page.bandTextColor
                }
                Label {
                    objectName: "greeting"
                    text: vm.Greeting
                    color: page.bandTextColor
                    font.pixelSize: 22
                    font.bold: true
                    // The whole name, on two lines where one is too short: it tells who is
                    // signed in.
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "workItemCount"
                    text: vm.WorkItemCountText
                    color: page.bandTextColor
                }
            }

            // While a read runs (the greeting, the count, a tile's): in the band's corner,
            // beside the texts, where it covers no control.
            BusyIndicator {
                id: busy
                objectName: "busy"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                width: 40
                height: 40
                padding: 2
                palette.dark: page.bandTextColor
                running: vm.IsBusy
                visible: running
            }
        }

        // Two tiles a row, narrower on a narrow phone.
        GridLayout {
            columns: 2
            rowSpacing: 16
            columnSpacing: 16
            Layout.margins: 20
            Layout.fillWidth: true
            Layout.maximumWidth: 2 * 160 + columnSpacing
            Layout.alignment: Qt.AlignHCenter | Qt.AlignTop

            Repeater {
                model: [
                    { name: "patients", caption: "PatientsButton", command: vm.OpenPatientsCommand },
                    { name: "search", caption: "PatientSearchButton", command: vm.OpenSearchCommand },
                    { name: "today", caption: "TodayButton", command: vm.OpenDateRangeCommand },
                    { name: "workitems", caption: "WorkItemsButton", command: vm.OpenWorkItemsCommand },
                    { name: "currentpatient", caption: "CurrentPatientButton", command: vm.OpenCurrentPatientCommand }
                ]

                TileView {
                    id: tile
                    objectName: modelData.name
                    Layout.fillWidth: true
                    Layout.preferredWidth: 160
                    Layout.maximumWidth: 160
                    Layout.preferredHeight: 130

                    Binding { target: tile; property: "ImageFile"; value: ":/qt-project.org/imports/QoAppMobile/iOS/icons/" + modelData.name + ".svg" }
                    Binding { target: tile; property: "Text"; value: Tr.Text(modelData.caption) }
                    Binding { target: tile; property: "Command"; value: modelData.command }
                }
            }
        }

        Item { Layout.fillHeight: true }
    }
}
