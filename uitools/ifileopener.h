// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

class QIODevice;

namespace XLibraryTools {

/// Opens files of the application for reading.
class IFileOpener
{
public:
    virtual ~IFileOpener() = default;
    /// The existing file at \a path, open for reading; throws when it cannot be opened.
    virtual std::unique_ptr<QIODevice> OpenRead(const QString &path) = 0;
};

} // namespace XLibraryTools
