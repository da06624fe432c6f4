// SPDX-License-Identifier: MIT
#pragma once

#include "platform/toast/inotifier.h"
#include "platform/toast/toastmodel.h"

#include <QPointer>

namespace Toast {

/// Shows toasts by putting them in a ToastModel for their display time. Needs only the event
/// loop: with no window the toast is simply timed.
class Notifier : public INotifier
{
public:
    explicit Notifier(ToastModel *model = ToastModel::Instance());

    /// Initialises the toast component: registers a Notifier over ToastModel::Instance() as the
    /// INotifier of Mvvm::DependencyService.
    static void Init();

    QCoro::Task<bool> Notify(ToastKind kind, QString title, QString message,
                             std::chrono::milliseconds displayTime, QObject *context) override;

private:
    QPointer<ToastModel> m_model;
};

} // namespace Toast
