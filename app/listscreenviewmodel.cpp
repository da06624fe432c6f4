// SPDX-License-Identifier: MIT
#include "app/listscreenviewmodel.h"

#include "core/navigationguard.h"

namespace QoAppMobile::iOS {

// Made on first use with this as its Qt parent, so the view model owns it; later calls return the
// same pointer.
Mvvm::Command *ListScreenViewModel::LoadCommand()
{
    if (!m_loadCommand)
        m_loadCommand = new Mvvm::Command([this] { Load(); }, [this] { return CanLoad(); }, this);
    return m_loadCommand;
}

void ListScreenViewModel::OnIsLoadingChanged()
{
    OnPropertyChanged("IsLoading");
    // Has CanLoad asked again, so bound controls follow the start and end of loading.
    LoadCommand()->ChangeCanExecute();
}

QCoro::Task<> ListScreenViewModel::OpenWhileLoading(Opening open)
{
    // While the guard is held elsewhere, this returns at once without setting the loading flag.
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const ScreenOperation operation(*this);
    // Kept to the end of the coroutine, so IsLoading stays true until open finishes or fails.
    const auto loading = m_loadingWorks.Start();
    try {
        co_await open(operation);
    } catch (...) {
        operation.LogFailure();
    }
}

void ListScreenViewModel::SetIsEmptyAnswer(bool value)
{
    // A repeated value returns early and notifies nothing.
    if (m_isEmptyAnswer == value)
        return;
    m_isEmptyAnswer = value;
    OnPropertyChanged("IsEmptyAnswer");
}

} // namespace QoAppMobile::iOS
