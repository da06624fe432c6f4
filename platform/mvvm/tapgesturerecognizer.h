// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/icommand.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace Mvvm {

/// The toolkit's tap gesture recogniser: on a tap it runs its command, when one is set and
/// can execute with the command parameter, and then raises `Tapped`. A layout's TapHandler
/// calls `SendTapped`.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mvvm::ICommand *Command READ Command WRITE SetCommand NOTIFY CommandChanged)
    Q_PROPERTY(QVariant CommandParameter READ CommandParameter WRITE SetCommandParameter NOTIFY CommandParameterChanged)

public:
    using QObject::QObject;

    ICommand *Command() const { return m_command; }
    void SetCommand(ICommand *command);
    QVariant CommandParameter() const { return m_commandParameter; }
    void SetCommandParameter(const QVariant &parameter);

    Q_INVOKABLE void SendTapped();

Q_SIGNALS:
    void Tapped();
    void CommandChanged();
    void CommandParameterChanged();

private:
    QPointer<ICommand> m_command;
    QVariant m_commandParameter;
};

} // namespace Mvvm
