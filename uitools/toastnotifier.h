// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// The system's one way to show a toast, each for 4 seconds. Every operation starts the toast
/// through the toast component's notifier and returns at once; the caller never learns when
/// the toast ends. Title and message are passed on unchanged, null ones included.
class ToastNotifier
{
public:
    ToastNotifier() = default;

    static void NotifyWarning(const QString &title, const QString &message);
    static void NotifyInfo(const QString &title, const QString &message);
    static void NotifyError(const QString &title, const QString &message);
    static void NotifySuccess(const QString &title, const QString &message);
};

} // namespace XLibraryTools
