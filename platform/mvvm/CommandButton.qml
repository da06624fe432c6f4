// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm

// A button that runs a command: enabled while the command can execute, asked again when
// the command announces a change, and asked once more when the button is used.
Button {
    id: button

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

    // Enter runs the button like Space does.
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    onClicked: {
        if (command !== null && command.CanExecute(commandParameter))
            command.Execute(commandParameter)
        refresh()
    }
}
