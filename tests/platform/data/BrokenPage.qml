// SPDX-License-Identifier: MIT
import QtQuick
import Mvvm

PageBase {
    noSuchProperty: 1
}
