// SPDX-License-Identifier: MIT
#include "platform/mvvm/command.h"

#include "platform/runtime/exceptions.h"

namespace Mvvm {

// The parameterless action and test are wrapped to ignore the parameter; an empty action stays
// empty, so the delegated constructor still rejects it.
Command::Command(Action execute, Test canExecute, QObject *parent)
    : Command(execute ? ParameterAction([execute](const QVariant &) { execute(); }) : ParameterAction(),
              canExecute ? ParameterTest([canExecute](const QVariant &) { return canExecute(); }) : ParameterTest(),
              parent)
{
}

Command::Command(ParameterAction execute, ParameterTest canExecute, QObject *parent)
    : ICommand(parent)
    , m_execute(std::move(execute))
    , m_canExecute(std::move(canExecute))
{
    // Checked after the move, so both constructors throw ArgumentNullException for an empty
    // action.
    if (!m_execute)
        throw Runtime::ArgumentNullException(QStringLiteral("execute"));
}

bool Command::CanExecute(const QVariant &parameter)
{
    // A missing test means the command can always execute.
    return !m_canExecute || m_canExecute(parameter);
}

void Command::Execute(const QVariant &parameter)
{
    m_execute(parameter);
}

void Command::ChangeCanExecute()
{
    Q_EMIT CanExecuteChanged();
}

} // namespace Mvvm
