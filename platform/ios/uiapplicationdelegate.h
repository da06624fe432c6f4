// SPDX-License-Identifier: MIT
#pragma once

#include <QVariantMap>

namespace IOS {

class UIApplication;

/// The application delegate: told by the main loop when the process has launched.
class UIApplicationDelegate
{
public:
    virtual ~UIApplicationDelegate() = default;

    /// Runs once, before the event loop starts; false ends the process with a failure.
    virtual bool FinishedLaunching(UIApplication &application, const QVariantMap &launchOptions) = 0;
};

} // namespace IOS
