// SPDX-License-Identifier: MIT
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace QoAppMobile::iOS {

/// Starts the navigation move that `move` begins, for a caller that does not wait for it: a
/// failure of the move, raised while it starts or later, is written to the remote log under
/// `logName`, and goes no further.
void StartUnawaitedMove(std::function<QCoro::Task<>()> move, QString logName);

} // namespace QoAppMobile::iOS
