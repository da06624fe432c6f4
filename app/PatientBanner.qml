// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QoAppMobile.Core

// Whom a dictation or photo is filed under: the patient's name and code, at the top of the
// screen, so that the doctor sees the patient before recording or sending.
ColumnLayout {
    property var record: null

    spacing: 2

    RecordField { id: field }
    PersonNameConverter { id: personName }

    Label {
        objectName: "patientName"
        text: personName.Convert(record) ?? ""
        color: "#1B1B1B"
        font.pixelSize: 20
        font.bold: true
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    Label {
        objectName: "patientCode"
        text: field.Read(record, "PatientCode") ?? ""
        color: "#455A64"
        font.pixelSize: 16
        Layout.fillWidth: true
    }
}
