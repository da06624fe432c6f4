// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm

// Base of every page: a content page bound to its view model, whose appearing hook it runs
// each time it is shown and whose disappearing hook it runs each time it is hidden.
Page {
    // The view model; set by the view factory before the layout's bindings are evaluated.
    property ViewModelBase bindingContext: null

    // A stack that only rebuilds itself around a removed page shows and hides nothing.
    readonly property bool stackRebuilding: StackView.view !== null && StackView.view.rebuilding

    StackView.onActivated: if (bindingContext && !stackRebuilding) bindingContext.OnAppearing()
    StackView.onDeactivated: if (bindingContext && !stackRebuilding) bindingContext.OnDisappearing()
}
