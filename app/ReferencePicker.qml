// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QoAppMobile.Translator
import QoAppMobile.iOS

// The reference item a dictation or photo is filed under: its label over the picker, whose
// items and selection follow the screen's ReferenceChoice.
ColumnLayout {
    id: root

    required property QtObject choice

    spacing: 4

    Label {
        text: Tr.Text("ReferenceItemLabel")
        font.pixelSize: 14
    }
    AppBindablePicker {
        id: picker
        objectName: "referencePicker"
        Layout.fillWidth: true
        Layout.preferredHeight: 48
    }
    // PascalCase properties are bound by hand (a declaration cannot name them), and the
    // selection is kept equal both ways by hand: a QML handler cannot name a signal that
    // starts with a capital letter, and a two-way Binding would be a binding loop. The items
    // come first: a selection given before them is not applied.
    Binding { target: picker; property: "ItemsSource"; value: root.choice.ReferenceItems }
    Component.onCompleted: {
        picker.SelectedItem = root.choice.SelectedReference
        root.choice.SelectedReferenceChanged.connect(() => picker.SelectedItem = root.choice.SelectedReference)
        picker.SelectedItemChanged.connect(() => root.choice.SelectedReference = picker.SelectedItem)
    }
}
