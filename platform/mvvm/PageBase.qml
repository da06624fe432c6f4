// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Mvvm

// Base of every page: a content page bound to its view model, whose appearing hook it runs
// each time it is shown and whose disappearing hook it runs each time it is hidden. Shown the
// first time, it gives the keyboard focus to its first control, so that Enter works at once;
// shown again (the doctor came back to it), to the control that had it when the page was left
// (such as the list row that was opened, so that the arrows go on from there), or to the one
// after it when it can no longer take the focus. A control that takes the focus is scrolled
// into view, and the focus never gets lost on the page (see keepFocus).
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
        if (focusedControl === null || !contains(focusedControl))
            focusFirstControl()
        else if (focusedControlUsable)
            focusedControl.forceActiveFocus(Qt.OtherFocusReason)
        else
            focusAfter(focusedControl)
    }
    StackView.onDeactivated: if (bindingContext && !stackRebuilding) bindingContext.OnDisappearing()

    // The first control Tab reaches on the page (Tab follows the reading order); a page without
    // one takes the focus itself, so none stays with the page it covers.
    function focusFirstControl() {
        focusAfter(page)
    }

    // Focuses the control Tab reaches after `item` when it is on this page, else the page's
    // first one.
    function focusAfter(item) {
        const next = item.nextItemInFocusChain(true)
        if (next && next !== item && contains(next))
            next.forceActiveFocus(Qt.OtherFocusReason)
        else if (item !== page)
            focusAfter(page)
        else
            page.forceActiveFocus(Qt.OtherFocusReason)
    }

    function contains(item) {
        for (; item; item = item.parent) {
            if (item === page)
                return true
        }
        return false
    }

    // Scrolls every scrolling area that holds `item` so that the item is wholly in view.
    function scrollIntoView(item) {
        for (let area = item.parent; area && area !== page; area = area.parent) {
            if (!(area instanceof Flickable))
                continue
            const rect = item.mapToItem(area.contentItem, 0, 0, item.width, item.height)
            const top = area.originY
            const bottom = area.originY + Math.max(0, area.contentHeight - area.height)
            if (rect.y < area.contentY)
                area.contentY = Math.max(top, rect.y)
            else if (rect.y + rect.height > area.contentY + area.height)
                area.contentY = Math.min(bottom, rect.y + rect.height - area.height)
        }
    }

    // The control on this page that last had the focus. When it can no longer keep it (it was
    // disabled, hidden or removed, say after Send or sign-out), the focus would show nowhere
    // (the window hands it to an item that shows none, or leaves it on the hidden control) and
    // Tab would start from nowhere visible: the focus goes on to the control after it instead.
    property Item focusedControl: null
    readonly property bool focusedControlUsable: focusedControl !== null && focusedControl.enabled && focusedControl.visible
    onFocusedControlUsableChanged: if (!focusedControlUsable) Qt.callLater(keepFocus)
    // The focused control took the focus from a tap. When it then loses it, the focus goes on
    // without scrolling: the page must not move under the doctor's finger (a tapped Send,
    // disabled while its send runs, would scroll the next control into view).
    property bool focusedByTap: false
    property bool scrollsToFocus: true

    function keepFocus() {
        const control = focusedControl
        if (!control || StackView.status !== StackView.Active)
            return
        if (control.enabled && control.visible && contains(control))
            return
        const focused = Window.activeFocusItem
        if (focused && focused !== control && focused.activeFocusOnTab && focused.visible)
            return
        scrollsToFocus = !focusedByTap
        focusAfter(control)
        scrollsToFocus = true
    }

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const focused = page.Window.activeFocusItem
            if (focused && focused.activeFocusOnTab && page.contains(focused)) {
                page.focusedControl = focused
                page.focusedByTap = focused.focusReason === Qt.MouseFocusReason
                if (page.scrollsToFocus)
                    page.scrollIntoView(focused)
            } else if (page.focusedControl) {
                // After the change that took the focus has settled.
                Qt.callLater(page.keepFocus)
            }
        }
    }
}
