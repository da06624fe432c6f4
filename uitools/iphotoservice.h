// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

class QIODevice;

namespace XLibraryTools {

/// Takes camera photos.
class IPhotoService
{
public:
    virtual ~IPhotoService() = default;
    /// Takes a photo and gives the path of its file.
    virtual QCoro::Task<QString> TakePhotoPathAsync() = 0;
    /// Takes a photo and gives its file opened for reading.
    virtual QCoro::Task<std::shared_ptr<QIODevice>> TakePhotoStreamAsync() = 0;
};

} // namespace XLibraryTools
