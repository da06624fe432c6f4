// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm

// Base of every page: a content page bound to its view model, whose appearing hook it runs
// each time it is shown and whose disappearing hook it runs each time it is hidden. Shown, it
// gives the keyboard focus to its first control, so that Enter works at once.
Page {
    id: page

    // The view model; set by the view factory before the layout's bindings are evaluated.
    property ViewModelBase bindingContext: null

    // A stack that only rebuilds itself around a removed page shows and hides nothing.
    readonly property bool stackRebuilding: StackView.view !== null && StackView.view.rebuilding

    StackView.onActivated: {
        if (stackRebuilding)
            return
        if (bindingContext)
            bindingContext.OnAppearing()
        focusFirstControl()
    }
    StackView.onDeactivated: if (bindingContext && !stackRebuilding) bindingContext.OnDisappearing()

    // The first control Tab reaches on the page (Tab follows the reading order); a page without
    // one takes the focus itself, so none stays with the page it covers.
    function focusFirstControl() {
        const first = nextItemInFocusChain(true)
        let inside = first
        while (inside && inside !== page)
            inside = inside.parent
        if (inside)
            first.forceActiveFocus(Qt.OtherFocusReason)
        else
            page.forceActiveFocus(Qt.OtherFocusReason)
    }
}
