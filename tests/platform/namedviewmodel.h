// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/viewmodelbase.h"

// A view model with one property of its own, and a way to announce any name.
class NamedViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name NOTIFY NameChanged)

public:
    QString Name() const { return m_name; }
    void SetName(const QString &name)
    {
        m_name = name;
        OnPropertyChanged("Name");
    }
    void Announce(const char *name) { OnPropertyChanged(name); }

Q_SIGNALS:
    void NameChanged();

private:
    QString m_name;
};
