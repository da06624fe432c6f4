// SPDX-License-Identifier: MIT
#include "app/uinotifications.h"

#include "app/apptext.h"
#include "uitools-ios/networkstatus.h"
#include "uitools/toastnotifier.h"

#include <QThread>

using XLibraryTools::ToastNotifier;

namespace QoAppMobile::iOS {

namespace {
constexpr auto OfflineTitleKey = "OfflineTitle";
constexpr auto OfflineMessageKey = "OfflineMessage";
constexpr auto ErrorTitleKey = "Error";
constexpr auto WarningTitleKey = "Warn";
constexpr auto InfoTitleKey = "Info";
constexpr auto SuccessTitleKey = "Done";
// The length of the blocking pause that each of the four Show methods adds after its toast.
constexpr unsigned long PauseMs = 4;


void Pause()
{
    // Blocking by design, not an asynchronous delay: the calling thread waits the pause out.
    QThread::msleep(PauseMs);
}
} // namespace

bool UiNotifications::CheckNetwork()
{
    if (XLibraryToolsIOS::NetworkStatus::IsNetworkAvailable())
        return true;
    // The offline title and message both come through AppText, and this path returns false without
    // calling Pause.
    ToastNotifier::NotifyError(AppText(OfflineTitleKey), AppText(OfflineMessageKey));
    return false;
}

void UiNotifications::ShowErrorToast(const QString &text)
{
    // Because each Show method pauses after raising its toast, toasts raised one after another on
    // one thread are at least PauseMs apart.
    ToastNotifier::NotifyError(AppText(ErrorTitleKey), text);
    Pause();
}

void UiNotifications::ShowWarningToast(const QString &text)
{
    ToastNotifier::NotifyWarning(AppText(WarningTitleKey), text);
    Pause();
}

void UiNotifications::ShowInfoToast(const QString &text)
{
    ToastNotifier::NotifyInfo(AppText(InfoTitleKey), text);
    Pause();
}

void UiNotifications::ShowSuccessToast(const QString &text)
{
    ToastNotifier::NotifySuccess(AppText(SuccessTitleKey), text);
    Pause();
}

} // namespace QoAppMobile::iOS
