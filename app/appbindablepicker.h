// SPDX-License-Identifier: MIT
#pragma once

#include "controls/bindablepicker.h"

namespace QoAppMobile::iOS {

/// The application's own bindable picker: one implementation with the controls library's
/// BindablePicker, whose picker base adds nothing to the toolkit's picker.
class AppBindablePicker : public CustomRenderer::BindablePicker
{
    Q_OBJECT
    QML_ELEMENT

public:
    using BindablePicker::BindablePicker;
};

} // namespace QoAppMobile::iOS
