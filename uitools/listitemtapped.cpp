// SPDX-License-Identifier: MIT
#include "uitools/listitemtapped.h"

#include "platform/mvvm/itemvalue.h"

namespace XLibraryTools {

ListItemTapped::ListItemTapped(QQuickItem *parent)
    : ListView(parent)
{
    connect(this, &ListView::ItemTapped, this, &ListItemTapped::OnItemTapped);
}

void ListItemTapped::SetCommand(Mvvm::ICommand *command)
{
    if (m_command == command)
        return;
    m_command = command;
    Q_EMIT CommandChanged();
}

void ListItemTapped::OnItemTapped(Mvvm::ItemTappedEventArgs *args)
{
    if (Mvvm::IsNullItem(args->Item()) || !m_command)
        return;
    if (!m_command->CanExecute(QVariant::fromValue(static_cast<QObject *>(args))))
        return;
    m_command->Execute(args->Item());
    SetSelectedItem(QVariant());
}

} // namespace XLibraryTools
