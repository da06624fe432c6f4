// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace XLibraryTools {

/// The application's version text.
class IAppVersion
{
public:
    virtual ~IAppVersion() = default;
    /// Version and build of the application, as one text.
    virtual QString GetVersion() = 0;
};

} // namespace XLibraryTools
