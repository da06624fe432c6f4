// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"

#include <QQuickItem>

/// The navigation handle of a view model whose page is on a stack: counts the pages pushed
/// over it and the removals it is asked for; the page is off the stack once removed.
class RecordingPageNavigation : public Mvvm::INavigation
{
public:
    int pushes = 0;
    int removals = 0;

    QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem>, bool) override
    {
        ++pushes;
        co_return;
    }
    QCoro::Task<> RemoveAsync(Mvvm::ViewModelBase *, bool) override
    {
        ++removals;
        co_return;
    }
    QCoro::Task<> PopToRootAsync(bool) override { co_return; }
    std::shared_ptr<Mvvm::INavigation> RootNavigation() const override { return nullptr; }
    bool IsPageOnStack() const override { return removals == 0; }
};
