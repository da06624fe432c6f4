// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/inavigation.h"
#include "webapi/readoutcome.h"

#include <memory>

namespace QoAppMobile::iOS {

/// The outcome of the read that ended last, as the shared session keeps it. Read it right
/// after the read's await, with no other await between.
TornelAppsDoctorWebApi::ReadOutcome LastReadOutcome();

/// Tells the doctor why a read gave nothing, so that a failure never reads as an empty
/// answer. A read that failed (the server unreachable, stalled or answering an error): the
/// failure message. A read the server refused for the sign-in: the message that the sign-in is
/// no longer valid, the token is forgotten and the login page shows (from `navigation`'s
/// stack), once however many reads were refused together. Nothing is shown when `navigation`'s
/// page has left its stack. True unless the server answered.
bool ReportFailedRead(TornelAppsDoctorWebApi::ReadOutcome outcome, const std::shared_ptr<Mvvm::INavigation> &navigation);

} // namespace QoAppMobile::iOS
