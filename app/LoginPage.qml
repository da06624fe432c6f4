// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm
// Stand-in until the login layout lands.
PageBase { title: "Login" }
