// SPDX-License-Identifier: MIT
#include "uitools/toastnotifier.h"

#include "platform/mvvm/dependencyservice.h"
#include "platform/toast/inotifier.h"

#include <QLoggingCategory>

#include <chrono>

Q_LOGGING_CATEGORY(lcToastNotifier, "xlibrarytools.toast")

namespace XLibraryTools {

namespace {
constexpr std::chrono::seconds DisplayTime{4};

// Fire and forget: nobody awaits this task, so it runs on by itself after its first wait.
QCoro::Task<> ShowToast(Toast::ToastKind kind, QString title, QString message)
{
    const auto notifier = Mvvm::DependencyService::Get<Toast::INotifier>();
    if (!notifier) {
        // Without the component (not initialised at start-up) there is nowhere to show it.
        qCWarning(lcToastNotifier) << "No toast component; toast dropped.";
        co_return;
    }
    co_await notifier->Notify(kind, std::move(title), std::move(message), DisplayTime, nullptr);
}
} // namespace

void ToastNotifier::NotifyWarning(const QString &title, const QString &message)
{
    ShowToast(Toast::ToastKind::Warning, title, message);
}

void ToastNotifier::NotifyInfo(const QString &title, const QString &message)
{
    ShowToast(Toast::ToastKind::Information, title, message);
}

void ToastNotifier::NotifyError(const QString &title, const QString &message)
{
    ShowToast(Toast::ToastKind::Error, title, message);
}

void ToastNotifier::NotifySuccess(const QString &title, const QString &message)
{
    ShowToast(Toast::ToastKind::Success, title, message);
}

} // namespace XLibraryTools
