// SPDX-License-Identifier: MIT
#include "app/listscreenviewmodel.h"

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

void ListScreenViewModel::SetIsEmptyAnswer(bool value)
{
    if (m_isEmptyAnswer == value)
        return;
    m_isEmptyAnswer = value;
    OnPropertyChanged("IsEmptyAnswer");
}

} // namespace QoAppMobile::iOS
