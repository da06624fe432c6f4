// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// The command contract that controls run: ask whether it can execute, execute it, and hear
/// when the answer may have changed. QML calls `Execute(null)` and `CanExecute(null)`.
class ICommand : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Commands are created by view models.")

public:
    using QObject::QObject;

    Q_INVOKABLE virtual bool CanExecute(const QVariant &parameter) = 0;
    Q_INVOKABLE virtual void Execute(const QVariant &parameter) = 0;

Q_SIGNALS:
    /// Controls bound to the command ask `CanExecute` again when this is raised.
    void CanExecuteChanged();
};

} // namespace Mvvm
