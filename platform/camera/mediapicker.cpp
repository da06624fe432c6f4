// SPDX-License-Identifier: MIT
#include "platform/camera/mediapicker.h"

#include "platform/camera/framesource.h"
#include "platform/ios/appdirectories.h"
#include "platform/runtime/exceptions.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QFile>
#include <QImageWriter>
#include <QtConcurrent/QtConcurrentRun>

namespace Camera {

namespace {
constexpr auto PhotoFileNameFormat = "photo-%1.jpg";
constexpr auto PhotoTimestampFormat = "yyyyMMdd-HHmmss-zzz";

// Stores the next frame; an empty text when there is none or it cannot be written.
QString StorePhoto(const QString &sourcePath, std::optional<int> maxPixelDimension, const QString &path, QString *error)
{
    // Only the source's first frame is used; for a folder, that is its first readable image by
    // name.
    QImage frame = FrameSource(sourcePath).NextFrame();
    if (frame.isNull()) {
        *error = QStringLiteral("The camera gave no picture.");
        return {};
    }
    // Scaled only when larger: with a maximum of 1024, a 4000x3000 frame becomes 1024x768, and a
    // smaller frame keeps its size.
    if (maxPixelDimension && qMax(frame.width(), frame.height()) > *maxPixelDimension)
        frame = frame.scaled(*maxPixelDimension, *maxPixelDimension, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QFile file(path);
    // NewOnly fails if the file already exists, so nothing is overwritten, and the owner-only
    // permissions apply to the new file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = file.errorString();
        return {};
    }
    // The format is named explicitly instead of being left to the ".jpg" in the path.
    QImageWriter writer(&file, "jpeg");
    if (!writer.write(frame)) {
        *error = writer.errorString();
        // A partly written file is removed, so a failure leaves no file behind.
        file.remove();
        return {};
    }
    return path;
}
} // namespace

MediaFile::MediaFile(const QString &path)
    : m_path(path)
{
}

std::shared_ptr<QIODevice> MediaFile::GetStream() const
{
    auto file = std::make_shared<QFile>(m_path);
    if (!file->open(QIODevice::ReadOnly))
        throw Runtime::Exception(QStringLiteral("The photo cannot be read: %1").arg(file->errorString()));
    return file;
}

QCoro::Task<MediaFile> MediaPicker::TakePhotoAsync(CameraMediaStorageOptions options)
{
    // The file name uses the local time to the millisecond; two photos in the same millisecond
    // share a name, and the second fails through NewOnly.
    const QString path = IOS::TemporaryDirectory()
        + QString::fromLatin1(PhotoFileNameFormat)
              .arg(QDateTime::currentDateTime().toString(QLatin1String(PhotoTimestampFormat)));
    // The source is chosen on the calling thread before the file work moves to a pool thread.
    const QString sourcePath = co_await FrameSource::ChooseSource();
    QString error;
    // error is written on the pool thread and read only after the await, once that thread is done
    // with it.
    const QString stored = co_await QtConcurrent::run(&StorePhoto, sourcePath, options.MaxPixelDimension, path, &error);
    // An empty stored path is how StorePhoto reports failure.
    if (stored.isEmpty())
        throw Runtime::InvalidOperationException(QStringLiteral("No photo was taken: %1").arg(error));
    co_return MediaFile(stored);
}

} // namespace Camera
