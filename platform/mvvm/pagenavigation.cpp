// SPDX-License-Identifier: MIT
#include "platform/mvvm/pagenavigation.h"

#include "platform/mvvm/navigationpage.h"
#include "platform/runtime/exceptions.h"

namespace Mvvm {

PageNavigation::PageNavigation(QQuickItem *page)
    : m_page(page)
{
}

INavigation &PageNavigation::Stack() const
{
    // The holding stack is looked up at every call, so the handle follows the page and throws
    // while the page is on no stack or has been destroyed.
    NavigationPage *stack = m_page ? NavigationPage::Holding(m_page) : nullptr;
    if (!stack)
        throw Runtime::InvalidOperationException(QStringLiteral("The page is not on a navigation stack."));
    return *stack;
}

QCoro::Task<> PageNavigation::PushAsync(std::unique_ptr<QQuickItem> page, bool animated)
{
    // Awaiting the stack's task passes its exceptions on to whoever awaits this one.
    co_await Stack().PushAsync(std::move(page), animated);
}

QCoro::Task<> PageNavigation::RemoveAsync(ViewModelBase *viewModel, bool animated)
{
    co_await Stack().RemoveAsync(viewModel, animated);
}

QCoro::Task<> PageNavigation::PopToRootAsync(bool animated)
{
    co_await Stack().PopToRootAsync(animated);
}

std::shared_ptr<INavigation> PageNavigation::RootNavigation() const
{
    return Stack().RootNavigation();
}

bool PageNavigation::IsPageOnStack() const
{
    return m_page && NavigationPage::Holding(m_page);
}

bool PageNavigation::IsPageInFront() const
{
    const NavigationPage *stack = m_page ? NavigationPage::Holding(m_page) : nullptr;
    // In front means the page is the stack's last, its top page.
    return stack && stack->Pages().constLast() == m_page;
}

void PageNavigation::HoldInput()
{
    // Unlike the other calls, holding input on a page that is on no stack does nothing instead of
    // throwing.
    if (NavigationPage *stack = m_page ? NavigationPage::Holding(m_page) : nullptr)
        stack->HoldInput();
}

} // namespace Mvvm
