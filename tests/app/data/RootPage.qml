// SPDX-License-Identifier: MIT
import QtQuick.Controls
import Mvvm

// The page of the caller whose navigation handle the operations get.
PageBase {
    title: "Root"
}
