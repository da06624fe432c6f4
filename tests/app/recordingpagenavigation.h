// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/mvvm/viewmodelbase.h"

#include <QQuickItem>
#include <QStringList>

/// The navigation handle of a view model whose page is on a stack: notes the view models of
/// the pages pushed over it (their class names), counts the removals it is asked for and the
/// holds of input; the page is off the stack once removed or once the stack went back to its
/// root, and no longer in front once a page is pushed over it.
class RecordingPageNavigation : public Mvvm::INavigation
{
public:
    int pushes = 0;
    QStringList pushed;
    int removals = 0;
    int inputHolds = 0;
    bool onStack = true;
    bool inFront = true;

    QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem> page, bool) override
    {
        ++pushes;
        inFront = false;
        const Mvvm::ViewModelBase *viewModel = Mvvm::ViewFactory::BindingContext(page.get());
        pushed.append(QString::fromLatin1(viewModel ? viewModel->metaObject()->className() : ""));
        co_return;
    }
    QCoro::Task<> RemoveAsync(Mvvm::ViewModelBase *, bool) override
    {
        ++removals;
        onStack = false;
        co_return;
    }
    QCoro::Task<> PopToRootAsync(bool) override
    {
        onStack = false;
        co_return;
    }
    std::shared_ptr<Mvvm::INavigation> RootNavigation() const override { return nullptr; }
    bool IsPageOnStack() const override { return onStack; }
    bool IsPageInFront() const override { return onStack && inFront; }
    void HoldInput() override { ++inputHolds; }
};
