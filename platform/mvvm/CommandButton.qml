// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm

// A button that runs a command: enabled while the command can execute, asked again when
// the command announces a change, and asked once more when the button is used.
Button {
    id: button

    // Large enough for a finger, whatever its text.
    implicitWidth: Math.max(48, implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // A button that cannot be used shows its picture in its caption's colour (the plain
    // style's disabled colours), whatever colours the page gave the picture: in full colour
    // it would look ready to tap.
    Binding {
        target: button
        property: "icon.color"
        value: button.highlighted ? button.palette.brightText
                                  : button.flat ? button.palette.windowText : button.palette.buttonText
        when: !button.enabled
    }

    property ICommand command: null
    property var commandParameter: null

    function refresh() {
        enabled = command === null || command.CanExecute(commandParameter)
    }

    // The command whose announcements the button follows. Its signal is connected by hand:
    // a QML handler cannot name a signal that starts with a capital letter.
    property ICommand followedCommand: null

    onCommandChanged: {
        if (followedCommand !== null)
            followedCommand.CanExecuteChanged.disconnect(refresh)
        followedCommand = command
        if (command !== null)
            command.CanExecuteChanged.connect(refresh)
        refresh()
    }
    onCommandParameterChanged: refresh()
    Component.onCompleted: refresh()

    // Space presses a button already; a keyboard user expects Enter to as well.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    onClicked: {
        if (command !== null && command.CanExecute(commandParameter))
            command.Execute(commandParameter)
        refresh()
    }
}
