// SPDX-License-Identifier: MIT
import QtQuick.Dialogs

// The file dialog in which the user picks the image that plays the camera.
FileDialog {
    title: "Choose the camera image"
    fileMode: FileDialog.OpenFile
    nameFilters: ["Images (*.png *.jpg *.jpeg *.bmp *.gif *.pbm *.pgm *.ppm)", "All files (*)"]
}
