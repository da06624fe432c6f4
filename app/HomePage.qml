// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm
// Stand-in until the home layout lands.
PageBase { title: "Home" }
