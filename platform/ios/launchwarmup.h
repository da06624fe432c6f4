// SPDX-License-Identifier: MIT
#pragma once

#include <thread>

namespace IOS {

/// Loads the font database and the image format plugins on a thread of its own while the
/// launch runs. The first page waits on the QML loader thread for its modules, and only then
/// would the UI thread read the system's fonts and load the image plugins for its icons; done
/// here, that work overlaps the module loading. Both are thread-safe in Qt and cached process
/// wide, so the UI thread later finds them ready (or waits for the one still loading).
class LaunchWarmUp
{
public:
    /// Starts the thread; needs the GUI application.
    LaunchWarmUp();
    /// Waits for the thread, so it never outlives the launch.
    ~LaunchWarmUp() = default;

    LaunchWarmUp(const LaunchWarmUp &) = delete;
    LaunchWarmUp &operator=(const LaunchWarmUp &) = delete;

private:
    std::jthread m_thread;
};

} // namespace IOS
