// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"

#include <QPointer>
#include <QQuickItem>

namespace Mvvm {

/// The navigation of one page: forwards to the navigation stack that holds the page at the
/// time of the call, so a page can be given its handle before it is pushed.
class PageNavigation : public INavigation
{
public:
    explicit PageNavigation(QQuickItem *page);

    QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem> page, bool animated = true) override;
    QCoro::Task<> RemoveAsync(ViewModelBase *viewModel, bool animated = true) override;
    QCoro::Task<> PopToRootAsync(bool animated = true) override;
    std::shared_ptr<INavigation> RootNavigation() const override;
    bool IsPageOnStack() const override;
    bool IsPageInFront() const override;
    void HoldInput() override;

private:
    INavigation &Stack() const;

    QPointer<QQuickItem> m_page;
};

} // namespace Mvvm
