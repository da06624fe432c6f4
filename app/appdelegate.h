// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/formsapplicationdelegate.h"

namespace QoAppMobile::iOS {

/// The application delegate: at launch it initialises the toolkit and the toast component,
/// creates the application object and shows its main page in the main window.
class AppDelegate : public IOS::FormsApplicationDelegate
{
public:
    AppDelegate();

    bool FinishedLaunching(IOS::UIApplication &application, const QVariantMap &launchOptions) override;
};

} // namespace QoAppMobile::iOS
