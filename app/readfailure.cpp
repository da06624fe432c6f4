// SPDX-License-Identifier: MIT
#include "app/readfailure.h"

#include "app/apptext.h"
#include "app/returntoroot.h"
#include "app/uinotifications.h"
#include "platform/mvvm/servicelocator.h"
#include "webapi/iapisession.h"

namespace QoAppMobile::iOS {

using TornelAppsDoctorWebApi::IApiSession;
using TornelAppsDoctorWebApi::ReadOutcome;

namespace {
constexpr auto ReadFailedKey = "ServerUnreachable";
constexpr auto SignInExpiredKey = "SignInExpired";
constexpr auto LogName = "QoAppMobile::iOS::ReadFailure";

// Resolved from the current locator on each call. ConfigureServices registers the session as a
// singleton, so every caller sees the same one.
std::shared_ptr<IApiSession> Session()
{
    return Mvvm::ServiceLocator::Current().Resolve<IApiSession>();
}
} // namespace

ReadOutcome LastReadOutcome()
{
    return Session()->LastReadOutcome();
}

bool ReportFailedRead(ReadOutcome outcome, const std::shared_ptr<Mvvm::INavigation> &navigation)
{
    // Only Answered returns false; every path below returns true.
    if (outcome == ReadOutcome::Answered)
        return false;
    // A page that has left its stack is still reported as a failure, but without any message. A
    // null navigation skips this check.
    if (navigation && !navigation->IsPageOnStack())
        return true;
    if (outcome == ReadOutcome::Failed) {
        UiNotifications::ShowErrorToast(AppText(ReadFailedKey));
        return true;
    }
    // Reads refused together all land here; the first one signs out, the others find nobody
    // signed in and add nothing.
    const auto session = Session();
    // Any outcome other than Answered or Failed is treated as a refused sign-in.
    if (!session->IsAuthenticated())
        return true;
    // Logout runs before the toast, so a refused read that is handled later finds the session not
    // authenticated and returns above.
    session->Logout();
    UiNotifications::ShowErrorToast(AppText(SignInExpiredKey));
    // Without a navigation the doctor is still signed out and sees the toast, but the stack stays
    // where it is.
    if (navigation)
        ReturnToRoot(navigation, QString::fromLatin1(LogName));
    return true;
}

} // namespace QoAppMobile::iOS
