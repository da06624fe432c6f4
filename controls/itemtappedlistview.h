// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/listitemtapped.h"

namespace CustomRenderer {

/// The controls library's command-running list: the same as XLibraryTools::ListItemTapped.
class ItemTappedListView : public XLibraryTools::ListItemTapped
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ListItemTapped::ListItemTapped;
};

} // namespace CustomRenderer
