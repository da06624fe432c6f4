// SPDX-License-Identifier: MIT
#include "platform/mvvm/tapgesturerecognizer.h"

namespace Mvvm {

// An equal value returns early, so no change signal fires for a write that changes nothing.
void TapGestureRecognizer::SetCommand(ICommand *command)
{
    if (m_command == command)
        return;
    m_command = command;
    Q_EMIT CommandChanged();
}

void TapGestureRecognizer::SetCommandParameter(const QVariant &parameter)
{
    if (m_commandParameter == parameter)
        return;
    m_commandParameter = parameter;
    Q_EMIT CommandParameterChanged();
}

void TapGestureRecognizer::SendTapped()
{
    // The command is skipped when none is set, its object has been deleted (the QPointer then
    // reads null) or CanExecute refuses; Tapped is raised either way.
    if (m_command && m_command->CanExecute(m_commandParameter))
        m_command->Execute(m_commandParameter);
    Q_EMIT Tapped();
}

} // namespace Mvvm
