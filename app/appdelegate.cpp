// SPDX-License-Identifier: MIT
#include "app/appdelegate.h"

#include "app/mobileapp.h"
#include "app/pagelayout.h"
#include "platform/ios/forms.h"
#include "platform/toast/notifier.h"

namespace QoAppMobile::iOS {

AppDelegate::AppDelegate()
    : FormsApplicationDelegate(PageLayout(u"MainWindow"))
{
}

bool AppDelegate::FinishedLaunching(IOS::UIApplication &application, const QVariantMap &launchOptions)
{
    IOS::Forms::Init();
    Toast::Notifier::Init();
    auto mobileApp = std::make_unique<MobileApp>();
    LoadApplication(std::move(mobileApp));
    return FormsApplicationDelegate::FinishedLaunching(application, launchOptions);
}

} // namespace QoAppMobile::iOS
