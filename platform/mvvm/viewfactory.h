// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/servicelocator.h"
#include "platform/mvvm/viewmodelbase.h"

#include <QHash>
#include <QQuickItem>
#include <QUrl>

#include <functional>
#include <memory>
#include <typeindex>

class QQmlEngine;

namespace Mvvm {

/// Pairs page types with view-model types and creates a page for a view model. A page type
/// is the QML layout of the page; its root is a PageBase. Nothing is cached: every request
/// gives a new page and a new view model.
class ViewFactory
{
public:
    /// The engine that loads the pages' layouts; it gets the StreamImageProvider.
    static void SetEngine(QQmlEngine *engine);

    /// Registers `pageLayout` as the page of `ViewModel` (a later call replaces it).
    template <class ViewModel>
    static void Register(const QUrl &pageLayout)
    {
        Add(typeid(ViewModel), pageLayout, [] { return MakeViewModel<ViewModel>(); });
    }

    /// Creates the page for `ViewModel`: looks up its page type (InvalidOperationException
    /// when there is none), takes the view model from the service locator or makes it with
    /// its parameterless constructor, loads the page's layout, makes the view model the
    /// page's binding context and gives it the page's navigation.
    template <class ViewModel>
    static std::unique_ptr<QQuickItem> CreatePage()
    {
        return CreatePage(typeid(ViewModel));
    }

    /// The view model bound to `page`, or null.
    static ViewModelBase *BindingContext(const QQuickItem *page);

private:
    using ViewModelMaker = std::function<std::shared_ptr<ViewModelBase>()>;

    template <class ViewModel>
    static std::shared_ptr<ViewModelBase> MakeViewModel()
    {
        if (ServiceLocator::IsLocationProviderSet() && ServiceLocator::Current().IsRegistered<ViewModel>())
            return ServiceLocator::Current().Resolve<ViewModel>();
        return std::make_shared<ViewModel>();
    }

    static void Add(const std::type_info &viewModelType, const QUrl &pageLayout, ViewModelMaker makeViewModel);
    static std::unique_ptr<QQuickItem> CreatePage(const std::type_info &viewModelType);
};

} // namespace Mvvm
