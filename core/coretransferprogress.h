// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/transferprogresseventargs.h"
#include "webapi/transferprogresshandler.h"

namespace QoAppMobile::Core {

/// Progress of a transfer (percentage, caller's state, bytes moved, total when known): the web
/// API client's arguments under the core library's name.
using CoreTransferProgressEventArgs = TornelAppsDoctorWebApi::TransferProgressEventArgs;

/// A pass-through network stage with two progress notifications, as the web API client's
/// TransferProgressHandler: requests go unchanged to the inner manager, or are sent by this
/// stage itself when it has none.
class CoreTransferProgressHandler : public TornelAppsDoctorWebApi::TransferProgressHandler
{
    Q_OBJECT

public:
    using TransferProgressHandler::TransferProgressHandler;
};

} // namespace QoAppMobile::Core
