// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

namespace Camera {

/// How a camera photo is stored.
struct CameraMediaStorageOptions
{
    /// The longest side of the stored photo in pixels; the camera's size when unset.
    std::optional<int> MaxPixelDimension;
};

/// A photo stored as a file.
class MediaFile
{
public:
    explicit MediaFile(const QString &path);
    const QString &Path() const { return m_path; }
    /// The file opened for reading; throws Runtime::Exception when it cannot be opened.
    std::shared_ptr<QIODevice> GetStream() const;

private:
    QString m_path;
};

/// Takes photos with the camera source.
class MediaPicker
{
public:
    /// Takes the camera source's next frame and stores it as a JPEG file (mode 0600) in the
    /// app's private temporary folder. Fails with Runtime::InvalidOperationException when the
    /// source gives no frame.
    QCoro::Task<MediaFile> TakePhotoAsync(CameraMediaStorageOptions options);
};

} // namespace Camera
