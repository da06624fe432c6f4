// SPDX-License-Identifier: MIT
#include "platform/mvvm/navigationpage.h"

#include "platform/mvvm/pagenavigation.h"
#include "platform/mvvm/signalwait.h"
#include "platform/mvvm/viewfactory.h"
#include "platform/mvvm/viewmodelbase.h"
#include "platform/runtime/exceptions.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

namespace Mvvm {

namespace {
const QUrl ViewLayout(QStringLiteral("qrc:/qt-project.org/imports/Mvvm/NavigationView.qml"));

QList<NavigationPage *> &Instances()
{
    static QList<NavigationPage *> instances;
    return instances;
}

// Pages stay owned by C++: the engine must never collect them or their view models.
void KeepFromEngine(QQuickItem *page)
{
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
}
} // namespace

NavigationPage::NavigationPage(QQmlEngine &engine, std::unique_ptr<QQuickItem> root, QObject *parent)
    : QObject(parent)
{
    QQmlComponent component(&engine, ViewLayout);
    QObject *view = component.create();
    m_view = qobject_cast<QQuickItem *>(view);
    if (!m_view) {
        delete view;
        throw Runtime::InvalidOperationException(QStringLiteral("The navigation view did not load: ")
                                                 + component.errorString());
    }
    m_view->setParent(this);
    m_stack = m_view->findChild<QQuickItem *>(QStringLiteral("stack"));
    connect(m_stack, SIGNAL(busyChanged()), this, SLOT(OnBusyChanged()));
    connect(m_view, SIGNAL(backRequested()), this, SLOT(OnBackRequested()));
    Instances().append(this);

    QQuickItem *page = root.release();
    page->setParent(this);
    KeepFromEngine(page);
    m_pages.append(page);
    Call("pushPage", QVariant::fromValue(page), false);
}

NavigationPage::~NavigationPage()
{
    Instances().removeOne(this);
    // The pages go first, with their view models, so that whatever awaited a move finds its
    // page gone; the view goes next, and with it every wait on a move still running ends. The
    // stack lets go of the pages before they go: after a page was taken from under another one
    // it would otherwise touch them again as it goes.
    QMetaObject::invokeMethod(m_stack, "clear");
    for (const QPointer<QQuickItem> &page : std::exchange(m_pages, {}))
        delete page;
    delete m_view;
}

QList<QQuickItem *> NavigationPage::Pages() const
{
    QList<QQuickItem *> pages;
    for (const QPointer<QQuickItem> &page : m_pages)
        pages.append(page);
    return pages;
}

NavigationPage *NavigationPage::Holding(const QQuickItem *page)
{
    for (NavigationPage *stack : Instances()) {
        if (stack->m_pages.contains(page))
            return stack;
    }
    return nullptr;
}

QCoro::Task<> NavigationPage::PushAsync(std::unique_ptr<QQuickItem> page, bool animated)
{
    if (!page)
        throw Runtime::ArgumentNullException(QStringLiteral("page"));
    QQuickItem *pushed = page.release();
    pushed->setParent(this);
    KeepFromEngine(pushed);
    m_pages.append(pushed);
    Call("pushPage", QVariant::fromValue(pushed), animated);
    co_await WaitForTransitions();
}

QCoro::Task<> NavigationPage::RemoveAsync(ViewModelBase *viewModel, bool animated)
{
    // A page may ask to leave from its appearing hook, while the stack is still completing
    // the push that shows it; the stack refuses a pop then, so the removal waits one turn of
    // the event loop.
    const QPointer<ViewModelBase> asking(viewModel);
    QTimer nextTurn;
    nextTurn.setSingleShot(true);
    nextTurn.start(0);
    co_await WaitForSignal(&nextTurn, &QTimer::timeout, m_view.data());
    if (!asking)
        throw Runtime::InvalidOperationException(QStringLiteral("The view model is gone."));
    qsizetype index = m_pages.size() - 1;
    while (index >= 0 && ViewFactory::BindingContext(m_pages.at(index)) != viewModel)
        --index;
    if (index < 0)
        throw Runtime::InvalidOperationException(QStringLiteral("No page on the stack is bound to the view model."));
    if (m_pages.size() == 1)
        throw Runtime::InvalidOperationException(QStringLiteral("The only page of the stack cannot be removed."));

    QPointer<QQuickItem> page = m_pages.takeAt(index);
    if (index == m_pages.size()) {
        Call("popPage", {}, animated);
        co_await WaitForTransitions();
    } else {
        Call("removePage", QVariant::fromValue(page.data()), false);
    }
    DestroyWhenReleased(page);
}

QCoro::Task<> NavigationPage::PopAsync(bool animated)
{
    if (m_pages.size() < 2)
        co_return;
    if (ViewModelBase *top = ViewFactory::BindingContext(m_pages.last()); top && top->OnBackButtonPressed())
        co_return;
    QPointer<QQuickItem> page = m_pages.takeLast();
    Call("popPage", {}, animated);
    co_await WaitForTransitions();
    DestroyWhenReleased(page);
}

QCoro::Task<> NavigationPage::PopToRootAsync(bool animated)
{
    if (m_pages.size() < 2)
        co_return;
    const QList<QPointer<QQuickItem>> left = m_pages.mid(1);
    m_pages.resize(1);
    Call("popToRoot", {}, animated);
    co_await WaitForTransitions();
    for (const QPointer<QQuickItem> &page : left)
        DestroyWhenReleased(page);
}

void NavigationPage::HoldInput()
{
    QMetaObject::invokeMethod(m_view, "holdInput");
}

void NavigationPage::DestroyWhenReleased(const QPointer<QQuickItem> &page)
{
    if (!page)
        return;
    ViewModelBase *viewModel = ViewFactory::BindingContext(page);
    if (viewModel && viewModel->IsPageHeld())
        connect(viewModel, &ViewModelBase::PageReleased, page, &QObject::deleteLater);
    else
        page->deleteLater();
}

std::shared_ptr<INavigation> NavigationPage::RootNavigation() const
{
    return std::make_shared<PageNavigation>(m_pages.first());
}

QCoro::Task<> NavigationPage::WaitForTransitions()
{
    // Ends also when the stack goes with the move still running.
    if (m_view && m_stack->property("busy").toBool())
        co_await WaitForSignal(this, &NavigationPage::TransitionsEnded, m_view.data());
}

void NavigationPage::Call(const char *function, const QVariant &page, bool animated)
{
    QMetaObject::invokeMethod(m_view, function, Q_ARG(QVariant, page), Q_ARG(QVariant, animated));
}

void NavigationPage::OnBusyChanged()
{
    if (!m_stack->property("busy").toBool())
        Q_EMIT TransitionsEnded();
}

void NavigationPage::OnBackRequested()
{
    // Nobody awaits the back control; it cannot fail, the stack only pops.
    PopAsync();
}

} // namespace Mvvm
