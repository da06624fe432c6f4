// SPDX-License-Identifier: MIT
#include "uitools-ios/fileopener.h"

#include "platform/runtime/exceptions.h"

#include <QFile>

namespace XLibraryToolsIOS {

std::unique_ptr<QIODevice> FileOpener::OpenRead(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw Runtime::Exception(QStringLiteral("%1 cannot be opened: %2").arg(path, file->errorString()));
    return file;
}

} // namespace XLibraryToolsIOS
