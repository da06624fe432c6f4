// SPDX-License-Identifier: MIT
#pragma once

#include "platform/camera/mediapicker.h"
#include "uitools/iphotoservice.h"

namespace XLibraryToolsIOS {

/// Takes camera photos through the media picker; a picker failure fails the task.
class PhotoService : public XLibraryTools::IPhotoService
{
public:
    QCoro::Task<QString> TakePhotoPathAsync() override;
    QCoro::Task<std::shared_ptr<QIODevice>> TakePhotoStreamAsync() override;

private:
    QCoro::Task<Camera::MediaFile> TakePhotoAsync();

    Camera::MediaPicker m_mediaPicker;
};

} // namespace XLibraryToolsIOS
