// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mvvm
import QoAppMobile.Translator

// The login screen: user name and password, sign in and out, the way to the settings and the
// app's version.
PageBase {
    id: page
    title: Tr.Text("LoginTitle")

    readonly property var vm: bindingContext

    PageColumn {
        margins: 24
        spacing: 10

        Image {
            source: "icons/logo.svg"
            sourceSize: Qt.size(88, 88)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
        }
        Label {
            text: "TornelAppsDoctor"
            font.pixelSize: 22
            font.bold: true
            color: palette.highlight
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
        }

        Label {
            text: Tr.Text("UserNameLabel")
            visible: vm.IsSignInVisible1
        }
        TextField {
            id: userName
            objectName: "userName"
            text: vm.UserName
            onTextEdited: vm.UserName = text
            onAccepted: password.forceActiveFocus()
            visible: vm.IsSignInVisible2
            focus: true
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            Layout.preferredHeight: 48
            Layout.fillWidth: true
        }
        Label {
            text: Tr.Text("PasswordLabel")
            visible: vm.IsSignInVisible3
        }
        TextField {
            id: password
            objectName: "password"
            text: vm.Password
            onTextEdited: vm.Password = text
            onAccepted: loginButton.clicked()
            visible: vm.IsSignInVisible4
            echoMode: TextInput.Password
            Layout.preferredHeight: 48
            Layout.fillWidth: true
        }

        Label {
            objectName: "signedIn"
            text: Tr.Text("SignedInText")
            visible: vm.IsSignedInVisible1
            font.pixelSize: 16
            Layout.alignment: Qt.AlignHCenter
        }

        CommandButton {
            id: loginButton
            objectName: "loginButton"
            text: Tr.Text("LoginButton")
            command: vm.LoginCommand
            highlighted: true
            Layout.fillWidth: true
            Layout.topMargin: 8
        }
        CommandButton {
            objectName: "logoutButton"
            text: Tr.Text("LogoutButton")
            command: vm.LogoutCommand
            visible: vm.IsSignedInVisible2
            flat: true
            Layout.fillWidth: true
        }
        // Keeps its place while stopped (the style only fades it out), so nothing below it moves
        // under the finger (the Settings button on a small screen) when a sign-in starts or ends.
        BusyIndicator {
            running: vm.IsBusy
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "statusMessage"
            text: vm.StatusMessage
            visible: text !== ""
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        Item { Layout.fillHeight: true }

        CommandButton {
            objectName: "settingsButton"
            text: Tr.Text("SettingsButton")
            icon.source: "icons/settings.svg"
            icon.color: "transparent"
            command: vm.SettingsCommand
            flat: true
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "appVersion"
            text: Tr.Text("AppVersionLabel") + " " + vm.AppVersionText
            opacity: 0.75
            font.pixelSize: 14
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
