// SPDX-License-Identifier: MIT
#pragma once

namespace QoAppMobile::iOS {

/// The process entry.
class EntryPoint
{
public:
    EntryPoint() = default;

    /// Hands control to the application main loop with AppDelegate as the delegate.
    static int Main(int argc, char **argv);
};

} // namespace QoAppMobile::iOS
