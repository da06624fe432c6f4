// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/icommand.h"
#include "platform/mvvm/listview.h"

#include <QPointer>

namespace XLibraryTools {

/// A list view that runs a command when a row is tapped. The command's can-execute is asked
/// with the tap's record (`Mvvm::ItemTappedEventArgs`), execute gets the row's item; an
/// accepted tap clears the selection, a refused one leaves the row selected. A row without an
/// item (Mvvm::IsNullItem: an empty record pointer too) runs nothing.
class ListItemTapped : public Mvvm::ListView
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mvvm::ICommand *Command READ Command WRITE SetCommand NOTIFY CommandChanged)

public:
    explicit ListItemTapped(QQuickItem *parent = nullptr);

    Mvvm::ICommand *Command() const { return m_command; }
    void SetCommand(Mvvm::ICommand *command);

Q_SIGNALS:
    void CommandChanged();

private Q_SLOTS:
    void OnItemTapped(Mvvm::ItemTappedEventArgs *args);

private:
    QPointer<Mvvm::ICommand> m_command;
};

} // namespace XLibraryTools
