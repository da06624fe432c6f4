// SPDX-License-Identifier: MIT
#pragma once

#include <QCoro/QCoroTask>

#include <memory>

class QQuickItem;

namespace Mvvm {

class ViewModelBase;

/// The navigation handle of a view model: acts on the navigation stack that holds its page.
class INavigation
{
public:
    virtual ~INavigation() = default;

    /// Pushes `page` on top of the stack, which takes it over; completes when the push is done.
    virtual QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem> page, bool animated = true) = 0;
    /// Takes the page bound to `viewModel` off the stack (popped when it is on top) and
    /// completes when it is gone. Fails when no page on the stack is bound to it.
    /// Here and in PopToRootAsync a page that leaves is destroyed, with its view model, once
    /// the view model no longer holds it (ViewModelBase::HoldPage).
    virtual QCoro::Task<> RemoveAsync(ViewModelBase *viewModel, bool animated = true) = 0;
    /// Pops every page above the root page and completes when the root page shows.
    virtual QCoro::Task<> PopToRootAsync(bool animated = true) = 0;
    /// The navigation of the stack's root page, the page that stays when all others go; it
    /// still pushes after this handle's page has left. Fails when the page is on no stack.
    virtual std::shared_ptr<INavigation> RootNavigation() const = 0;
    /// Whether the page this handle acts for is still on a navigation stack: false once the
    /// user has left it, also while its pop is still animating.
    virtual bool IsPageOnStack() const = 0;
    /// Whether that page is the top page of its stack, the one the user sees and acts on:
    /// false from the moment another page is pushed over it or it leaves, while the move still
    /// animates too.
    virtual bool IsPageInFront() const = 0;
    /// Holds taps and keys off the stack for a double click's interval, as a page move does:
    /// for a change of the page that the user's next tap or key may not have seen yet.
    /// Nothing is held for a page that is not on a stack.
    virtual void HoldInput() = 0;
};

} // namespace Mvvm
