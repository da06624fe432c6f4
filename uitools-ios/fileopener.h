// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/ifileopener.h"

namespace XLibraryToolsIOS {

/// Opens existing files read-only.
class FileOpener : public XLibraryTools::IFileOpener
{
public:
    /// Throws Runtime::Exception when the file does not exist or cannot be opened.
    std::unique_ptr<QIODevice> OpenRead(const QString &path) override;
};

} // namespace XLibraryToolsIOS
