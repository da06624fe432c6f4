// SPDX-License-Identifier: MIT
#include "platform/toast/notifier.h"

#include "platform/mvvm/dependencyservice.h"

#include <QCoro/QCoroTimer>

namespace Toast {

Notifier::Notifier(ToastModel *model) : m_model(model) {}

void Notifier::Init()
{
    Mvvm::DependencyService::Register<INotifier>(std::make_shared<Notifier>());
}

QCoro::Task<bool> Notifier::Notify(ToastKind kind, QString title, QString message,
                                   std::chrono::milliseconds displayTime, QObject *)
{
    // The frame keeps its own guard: the notifier may be gone when the toast ends.
    QPointer<ToastModel> model = m_model;
    if (!model)
        co_return false;
    const quint64 id = model->Add(kind, title, message);
    co_await QCoro::sleepFor(displayTime);
    if (model)
        model->Remove(id);
    co_return true;
}

} // namespace Toast
