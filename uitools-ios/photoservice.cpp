// SPDX-License-Identifier: MIT
#include "uitools-ios/photoservice.h"

namespace XLibraryToolsIOS {

namespace {
constexpr int MaxPhotoDimension = 400;
}

QCoro::Task<QString> PhotoService::TakePhotoPathAsync()
{
    const Camera::MediaFile photo = co_await TakePhotoAsync();
    co_return photo.Path();
}

QCoro::Task<std::shared_ptr<QIODevice>> PhotoService::TakePhotoStreamAsync()
{
    const Camera::MediaFile photo = co_await TakePhotoAsync();
    co_return photo.GetStream();
}

QCoro::Task<Camera::MediaFile> PhotoService::TakePhotoAsync()
{
    Camera::CameraMediaStorageOptions options;
    options.MaxPixelDimension = MaxPhotoDimension;
    return m_mediaPicker.TakePhotoAsync(options);
}

} // namespace XLibraryToolsIOS
