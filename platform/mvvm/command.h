// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/icommand.h"

#include <functional>

namespace Mvvm {

/// The toolkit's command: runs an action and answers can-execute through a test, each with or
/// without the parameter. Without a test it can always execute. `Execute` does not ask
/// `CanExecute` itself; the controls bound to the command do.
class Command : public ICommand
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Commands are created by view models.")

public:
    using Action = std::function<void()>;
    using Test = std::function<bool()>;
    using ParameterAction = std::function<void(const QVariant &)>;
    using ParameterTest = std::function<bool(const QVariant &)>;

    explicit Command(Action execute, Test canExecute = {}, QObject *parent = nullptr);
    explicit Command(ParameterAction execute, ParameterTest canExecute = {}, QObject *parent = nullptr);

    bool CanExecute(const QVariant &parameter) override;
    void Execute(const QVariant &parameter) override;

    /// Raises `CanExecuteChanged`, so bound controls ask again.
    void ChangeCanExecute();

private:
    ParameterAction m_execute;
    ParameterTest m_canExecute;
};

/// The kit's relay command behaves as the toolkit's command; view models use both names.
using RelayCommand = Command;

} // namespace Mvvm
