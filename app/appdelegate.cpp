// SPDX-License-Identifier: MIT
#include "app/appdelegate.h"

#include "app/mobileapp.h"
#include "app/pagelayout.h"
#include "platform/camera/dialogsourcepicker.h"
#include "platform/ios/forms.h"
#include "platform/toast/notifier.h"

#include <QQuickStyle>
#include <QQuickWindow>

namespace QoAppMobile::iOS {

AppDelegate::AppDelegate()
    : FormsApplicationDelegate(PageLayout(u"MainWindow"))
{
}

bool AppDelegate::FinishedLaunching(IOS::UIApplication &application, const QVariantMap &launchOptions)
{
    // The plain style: it suits a phone-like window and loads fastest of the built-in ones.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    IOS::Forms::Init();
    Toast::Notifier::Init();
    auto mobileApp = std::make_unique<MobileApp>();
    LoadApplication(std::move(mobileApp));
    const bool launched = FormsApplicationDelegate::FinishedLaunching(application, launchOptions);
    // Without a camera, scans and photos ask for an image in a dialog over the main window.
    Camera::DialogSourcePicker::Install(IOS::Forms::Engine(), Window());
    return launched;
}

} // namespace QoAppMobile::iOS
