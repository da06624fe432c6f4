// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"
#include "platform/mvvm/viewfactory.h"

#include <QQuickItem>
#include <QVariant>

#include <memory>

namespace QoAppMobile::iOS {

/// A page the navigation service is about to open, with its view model (the page's binding
/// context), whose properties it sets by name before pushing the page.
class Destination
{
public:
    /// A new page and view model for `ViewModel` from the view factory; fails as the factory
    /// does for a view model without a registered page.
    template <class ViewModel>
    static Destination Create()
    {
        return Destination(Mvvm::ViewFactory::CreatePage<ViewModel>());
    }

    /// Sets the view model's property `name`; Runtime::InvalidOperationException when it has no
    /// such property or the value does not fit it.
    Destination &Set(const char *name, const QVariant &value);

    /// Pushes the page, animated, onto the stack of `navigation` and completes when it is shown.
    QCoro::Task<> PushOnto(std::shared_ptr<Mvvm::INavigation> navigation);

private:
    explicit Destination(std::unique_ptr<QQuickItem> page);

    std::unique_ptr<QQuickItem> m_page;
};

} // namespace QoAppMobile::iOS
