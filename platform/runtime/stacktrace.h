// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace Runtime {

/// The calling thread's stack as text, one frame per line, innermost first.
/// `skip` drops that many frames of the caller's own (the capture helpers).
QString CaptureStackTrace(int skip = 0);

} // namespace Runtime
