// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/iappversion.h"

namespace XLibraryToolsIOS {

/// The application's version from the main bundle.
class AppVersion : public XLibraryTools::IAppVersion
{
public:
    /// "<version>.<build>"; throws Runtime::InvalidOperationException when either is missing.
    QString GetVersion() override;
};

} // namespace XLibraryToolsIOS
