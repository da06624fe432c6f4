// SPDX-License-Identifier: MIT
#include "platform/mvvm/viewfactory.h"

#include "platform/mvvm/pagenavigation.h"
#include "platform/mvvm/streamimageprovider.h"
#include "platform/runtime/exceptions.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

namespace Mvvm {

namespace {
// The QML property that every page's root must declare: LoadPage refuses a layout without it, and
// BindingContext reads the view model back from it.
constexpr char BindingContextProperty[] = "bindingContext";

struct Registration
{
    QUrl pageLayout;
    std::function<std::shared_ptr<ViewModelBase>()> makeViewModel;
};

// A function-local static is built on its first use, so Register works whatever order static
// initialisation takes.
QHash<std::type_index, Registration> &Registrations()
{
    static QHash<std::type_index, Registration> registrations;
    return registrations;
}

// A QPointer reads null once the engine is destroyed, so LoadPage throws instead of using a
// dangling engine.
QPointer<QQmlEngine> &Engine()
{
    static QPointer<QQmlEngine> engine;
    return engine;
}

// Keeps the view model alive exactly as long as the page that binds it.
class ViewModelKeeper : public QObject
{
public:
    // As a child of the page it is deleted with the page, and that drops this reference to the
    // view model.
    ViewModelKeeper(std::shared_ptr<ViewModelBase> viewModel, QObject *page)
        : QObject(page)
        , m_viewModel(std::move(viewModel))
    {
    }

private:
    std::shared_ptr<ViewModelBase> m_viewModel;
};

std::unique_ptr<QQuickItem> LoadPage(const QUrl &layout, ViewModelBase *viewModel)
{
    if (!Engine())
        throw Runtime::InvalidOperationException(QStringLiteral("The view factory has no engine."));
    // Splitting beginCreate and completeCreate lets the binding context be set after the object
    // exists and before its bindings first run.
    QQmlComponent component(Engine(), layout);
    QObject *object = component.beginCreate(Engine()->rootContext());
    // The cast gives null for a failed load or for a root that is not a QQuickItem; that raw
    // object is then deleted here before throwing.
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(object));
    if (!page) {
        delete object;
        throw Runtime::InvalidOperationException(QStringLiteral("The page %1 did not load: %2")
                                                 .arg(layout.toString(), component.errorString()));
    }
    if (page->metaObject()->indexOfProperty(BindingContextProperty) < 0) {
        // The half-made page is finished first; the unique_ptr then deletes it as the exception
        // leaves.
        component.completeCreate();
        throw Runtime::InvalidOperationException(QStringLiteral("%1 is not a page.").arg(layout.toString()));
    }
    // The binding context is in place before the layout's bindings are first evaluated.
    page->setProperty(BindingContextProperty, QVariant::fromValue(viewModel));
    component.completeCreate();
    return page;
}
} // namespace

void ViewFactory::SetEngine(QQmlEngine *engine)
{
    // A null engine is stored as well, and CreatePage then throws until a real one is set.
    Engine() = engine;
    // The pages show stream image sources through it; the engine owns it.
    if (engine && !engine->imageProvider(QLatin1String(StreamImageProvider::ProviderId)))
        engine->addImageProvider(QLatin1String(StreamImageProvider::ProviderId), new StreamImageProvider);
}

void ViewFactory::Add(const std::type_info &viewModelType, const QUrl &pageLayout, ViewModelMaker makeViewModel)
{
    // QHash::insert replaces an entry with the same key, so the last registration of a view-model
    // type wins.
    Registrations().insert(std::type_index(viewModelType), {pageLayout, std::move(makeViewModel)});
}

std::unique_ptr<QQuickItem> ViewFactory::CreatePage(const std::type_info &viewModelType)
{
    const auto found = Registrations().constFind(std::type_index(viewModelType));
    if (found == Registrations().constEnd())
        throw Runtime::InvalidOperationException(
            QStringLiteral("No page is registered for the view model %1.").arg(QLatin1String(viewModelType.name())));

    std::shared_ptr<ViewModelBase> viewModel = found->makeViewModel();
    // Reached through the page's property, the view model would otherwise be open to deletion by
    // the QML engine; with C++ ownership, only the shared_ptr decides its lifetime.
    QQmlEngine::setObjectOwnership(viewModel.get(), QQmlEngine::CppOwnership);
    std::unique_ptr<QQuickItem> page = LoadPage(found->pageLayout, viewModel.get());
    // If LoadPage threw, the view model is freed here with its shared_ptr and never gets a
    // navigation.
    viewModel->SetNavigation(std::make_shared<PageNavigation>(page.get()));
    new ViewModelKeeper(std::move(viewModel), page.get());
    return page;
}

ViewModelBase *ViewFactory::BindingContext(const QQuickItem *page)
{
    // A null page gives null, and so does a property that holds no ViewModelBase, since
    // qvariant_cast then yields null.
    return page ? qvariant_cast<ViewModelBase *>(page->property(BindingContextProperty)) : nullptr;
}

} // namespace Mvvm
