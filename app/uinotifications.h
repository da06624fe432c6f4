// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace QoAppMobile::iOS {

/// The app's one place for user-facing notices: the offline check and four toasts whose titles
/// are fixed and translated, so every toast of the app carries one of them.
class UiNotifications
{
public:
    UiNotifications() = default;

    /// True when the network is reachable; otherwise shows the offline error toast (no pause)
    /// and answers false.
    static bool CheckNetwork();

    /// Each shows a toast of its kind with the translated title and `text`, then holds the
    /// calling thread for a 4 ms pause; the toast stays on screen after it returns.
    static void ShowErrorToast(const QString &text);
    static void ShowWarningToast(const QString &text);
    static void ShowInfoToast(const QString &text);
    static void ShowSuccessToast(const QString &text);
};

} // namespace QoAppMobile::iOS
