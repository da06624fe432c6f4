// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/picker.h"

namespace CustomRenderer {

/// The controls library's picker base; adds nothing to the toolkit's picker.
class PickerBase : public Mvvm::Picker
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using Picker::Picker;
};

} // namespace CustomRenderer
