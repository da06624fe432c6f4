// SPDX-License-Identifier: MIT
#include "platform/toast/notifier.h"

#include "platform/mvvm/dependencyservice.h"

#include <QTimer>

namespace Toast {

Notifier::Notifier(ToastModel *model) : m_model(model) {}

void Notifier::Init()
{
    Mvvm::DependencyService::Register<INotifier>(std::make_shared<Notifier>());
}

QCoro::Task<bool> Notifier::Notify(ToastKind kind, QString title, QString message,
                                   std::chrono::milliseconds displayTime, QObject *)
{
    ToastModel *model = m_model;
    if (!model)
        co_return false;
    const quint64 id = model->Add(kind, title, message);
    QTimer::singleShot(displayTime, model, [model, id] { model->Remove(id); });
    // Ends when the toast leaves: its time is up, a tap took it, or the model went (as the app
    // closes). A wait of its own would stay behind, never ended, when the app closes first.
    co_await model->Removal(id);
    co_return true;
}

} // namespace Toast
