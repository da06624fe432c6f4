// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/viewmodelbase.h"

#include <QStringList>

/// View models that record their hooks, in order, in one log shared by all of them.
class LoggingViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT

public:
    explicit LoggingViewModel(const QString &name)
    {
        setObjectName(name);
        ++Constructed;
    }

    void OnAppearing() override { Log.append(objectName() + QStringLiteral("+")); }
    void OnDisappearing() override { Log.append(objectName() + QStringLiteral("-")); }

    static inline QStringList Log;
    static inline int Constructed = 0;
};

class FirstViewModel : public LoggingViewModel
{
    Q_OBJECT
public:
    FirstViewModel() : LoggingViewModel(QStringLiteral("first")) {}
};

class SecondViewModel : public LoggingViewModel
{
    Q_OBJECT
public:
    SecondViewModel() : LoggingViewModel(QStringLiteral("second")) {}
};

class ThirdViewModel : public LoggingViewModel
{
    Q_OBJECT
public:
    ThirdViewModel() : LoggingViewModel(QStringLiteral("third")) {}
};

class FocusViewModel : public LoggingViewModel
{
    Q_OBJECT
public:
    FocusViewModel() : LoggingViewModel(QStringLiteral("focus")) {}
};
