// SPDX-License-Identifier: MIT
#include "app/destination.h"

#include "platform/runtime/exceptions.h"

namespace QoAppMobile::iOS {

Destination::Destination(std::unique_ptr<QQuickItem> page)
    : m_page(std::move(page))
{
}

Destination &Destination::Set(const char *name, const QVariant &value)
{
    Mvvm::ViewModelBase *viewModel = Mvvm::ViewFactory::BindingContext(m_page.get());
    // setProperty answers false for a property the class does not declare (and would add a
    // dynamic one), so a misspelt name cannot pass unnoticed.
    if (!viewModel || !viewModel->setProperty(name, value))
        throw Runtime::InvalidOperationException(QStringLiteral("The view model %1 has no property %2 of this type.")
                                                 .arg(QLatin1String(viewModel ? viewModel->metaObject()->className() : "(none)"),
                                                      QLatin1String(name)));
    return *this;
}

QCoro::Task<> Destination::PushOnto(std::shared_ptr<Mvvm::INavigation> navigation)
{
    if (!navigation)
        throw Runtime::ArgumentNullException(QStringLiteral("navigation"));
    co_await navigation->PushAsync(std::move(m_page), true);
}

} // namespace QoAppMobile::iOS
