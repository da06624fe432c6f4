// SPDX-License-Identifier: MIT
#include "app/listscreenviewmodel.h"

#include "core/navigationguard.h"

namespace QoAppMobile::iOS {

Mvvm::Command *ListScreenViewModel::LoadCommand()
{
    if (!m_loadCommand)
        m_loadCommand = new Mvvm::Command([this] { Load(); }, [this] { return CanLoad(); }, this);
    return m_loadCommand;
}

void ListScreenViewModel::SetIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    OnPropertyChanged("IsLoading");
    LoadCommand()->ChangeCanExecute();
}

QCoro::Task<> ListScreenViewModel::OpenWhileLoading(Opening open)
{
    const auto guard = Core::NavigationGuard::Take(*this);
    if (!guard.Held())
        co_return;
    const ScreenOperation operation(*this);
    SetIsLoading(true);
    try {
        co_await open(operation);
    } catch (...) {
        operation.LogFailure();
    }
    if (!operation.PageGone())
        SetIsLoading(false);
}

void ListScreenViewModel::SetIsEmptyAnswer(bool value)
{
    if (m_isEmptyAnswer == value)
        return;
    m_isEmptyAnswer = value;
    OnPropertyChanged("IsEmptyAnswer");
}

} // namespace QoAppMobile::iOS
