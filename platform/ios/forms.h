// SPDX-License-Identifier: MIT
#pragma once

class QQmlEngine;

namespace IOS {

/// The user-interface toolkit: one QML engine for the process, which loads the main window and
/// every page.
class Forms
{
public:
    /// Creates the engine (once; later calls do nothing), lets it find the static QML modules
    /// kept in the resources and hands it to the view factory. Needs the GUI application.
    static void Init();
    /// The engine; null before Init().
    static QQmlEngine *Engine();
};

} // namespace IOS
