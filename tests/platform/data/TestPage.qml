// SPDX-License-Identifier: MIT
import QtQuick
import Mvvm

PageBase {
    // Read once, when the layout's bindings are first evaluated.
    property string contextAtLoad: bindingContext ? bindingContext.objectName : "none"
    title: contextAtLoad
}
