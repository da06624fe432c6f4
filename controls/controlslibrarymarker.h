// SPDX-License-Identifier: MIT
#pragma once

namespace CustomRenderer {

/// Made once at start-up so that the controls library is linked in: otherwise only QML
/// layouts reach it.
class ControlsLibraryMarker
{
};

} // namespace CustomRenderer
