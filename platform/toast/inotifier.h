// SPDX-License-Identifier: MIT
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>

class QObject;

namespace Toast {

/// The kinds of toast, by the numbers callers pass.
enum class ToastKind : int { Information = 0, Success = 1, Error = 2, Warning = 3 };

/// The toast component's notifier, found through Mvvm::DependencyService.
class INotifier
{
public:
    virtual ~INotifier() = default;

    /// Shows a toast of `kind` with `title` and `message` (either may be null) for `displayTime`.
    /// Returns at once with a task that ends, true, when the toast is gone; false when it could
    /// not be shown. `context` is reserved for the caller's view and may be null.
    virtual QCoro::Task<bool> Notify(ToastKind kind, QString title, QString message,
                                     std::chrono::milliseconds displayTime, QObject *context) = 0;
};

} // namespace Toast
