// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

ComboBox {
    objectName: "comboBox"
}
