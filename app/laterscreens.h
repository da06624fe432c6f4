// SPDX-License-Identifier: MIT
#pragma once

#include "platform/mvvm/viewmodelbase.h"

namespace QoAppMobile::iOS {

/// The view-model type of a screen that is not built yet. No page is registered for it, so
/// asking the view factory for its page fails, and the navigation operation that opens the
/// screen reports that failure as for any unregistered page. When the screen lands, its own
/// view model replaces the alias below.
template <class Screen>
class LaterScreenViewModel final : public Mvvm::ViewModelBase
{
};

using WorkItemListViewModel = LaterScreenViewModel<struct WorkItemListScreen>;
using DateRangeListViewModel = LaterScreenViewModel<struct DateRangeListScreen>;
using PatientSearchViewModel = LaterScreenViewModel<struct PatientSearchScreen>;
using DictationViewModel = LaterScreenViewModel<struct DictationScreen>;
using PhotoCaptureViewModel = LaterScreenViewModel<struct PhotoCaptureScreen>;

} // namespace QoAppMobile::iOS
