// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class QQmlEngine;

namespace Mvvm {

/// The navigation stack of the main window: a tool bar with a back control over a
/// StackView (NavigationView.qml). Every change of the stack goes through this object, which
/// owns the pages on it and destroys each page, with its view model, once it has left and
/// its view model no longer holds it (a send on its way ends on its view model, whichever
/// way the page left).
class NavigationPage : public QObject, public INavigation
{
    Q_OBJECT

public:
    /// Builds the view in `engine` with `root` as its first page.
    NavigationPage(QQmlEngine &engine, std::unique_ptr<QQuickItem> root, QObject *parent = nullptr);
    /// Destroys the pages, then ends the tasks of the moves still running: none is left waiting.
    ~NavigationPage() override;

    /// The item to place in the window (it fills its parent item).
    QQuickItem *View() const { return m_view; }
    /// The pages on the stack, root first.
    QList<QQuickItem *> Pages() const;
    /// The stack that holds `page`, or null.
    static NavigationPage *Holding(const QQuickItem *page);

    QCoro::Task<> PushAsync(std::unique_ptr<QQuickItem> page, bool animated = true) override;
    QCoro::Task<> RemoveAsync(ViewModelBase *viewModel, bool animated = true) override;
    QCoro::Task<> PopToRootAsync(bool animated = true) override;
    std::shared_ptr<INavigation> RootNavigation() const override;
    /// The stack itself is always there.
    bool IsPageOnStack() const override { return true; }
    /// The stack shows whichever page is on top.
    bool IsPageInFront() const override { return true; }
    void HoldInput() override;
    /// The back control: pops the top page unless it is the root or its view model keeps it
    /// (ViewModelBase::OnBackButtonPressed).
    QCoro::Task<> PopAsync(bool animated = true);

Q_SIGNALS:
    /// Raised when the stack's running transitions have ended.
    void TransitionsEnded();

private Q_SLOTS:
    void OnBusyChanged();
    void OnBackRequested();

private:
    QCoro::Task<> WaitForTransitions();
    /// Destroys a page that has left the stack, or once its view model releases it.
    static void DestroyWhenReleased(const QPointer<QQuickItem> &page);
    void Call(const char *function, const QVariant &page, bool animated);

    QPointer<QQuickItem> m_view;
    QQuickItem *m_stack = nullptr;
    QList<QPointer<QQuickItem>> m_pages;
};

} // namespace Mvvm
