// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

// The multi-line editor, unchanged.
TextArea {
}
