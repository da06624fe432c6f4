// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/formsapplication.h"

#include <memory>

namespace QoAppMobile::iOS {

/// The application object: its constructor prepares everything the screens rely on - the
/// stored server address and its copy in ApiConfig, the service locator with the app's
/// services, the pages paired with their view models and the navigation stack with the login
/// page at its root.
class MobileApp : public IOS::FormsApplication
{
    Q_OBJECT

public:
    /// The address stored on first start, compiled in from the build setting.
    static QString DefaultServerAddress();

    /// Loads the layout, configures the services and makes the root page the main page.
    /// Needs the toolkit initialised (IOS::Forms::Init).
    MobileApp();

    /// Loads the application's resources (MobileApp.qml).
    void InitializeLayout();
    /// Stores the default server address when none is stored, copies the stored one into
    /// ApiConfig, installs the service locator unless one is installed already, and attaches
    /// debug entries to the application host's hooks when one is registered.
    void ConfigureServices();
    /// Pairs the pages with their view models and returns the navigation stack with the login
    /// page at its root.
    static std::unique_ptr<Mvvm::NavigationPage> CreateRootPage();

protected:
    void OnStart() override;
    void OnSleep() override;
    void OnResume() override;

private:
    void AttachHostHooks();
};

} // namespace QoAppMobile::iOS
