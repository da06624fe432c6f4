// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>
#include <QImage>
#include <QStringList>

#include <functional>

namespace Camera {

/// The camera's frames. Without a camera, the frames are the images of a file or of a folder
/// (in name order, one frame each); the source is exhausted after the last one.
class FrameSource
{
public:
    /// Environment variable naming the image file or folder that plays the camera.
    static constexpr auto SourceVariable = "TORNEL_CAMERA_SOURCE";

    /// Asks the user for an image file or folder, e.g. in a file dialog; an empty path means
    /// the user cancelled.
    using SourcePicker = std::function<QCoro::Task<QString>()>;

    /// Installs the picker asked when the environment names no source (UI thread only).
    static void SetSourcePicker(SourcePicker picker);
    /// The path of the source: the one the environment names, else the one the user picks;
    /// empty when there is none.
    static QCoro::Task<QString> ChooseSource();

    explicit FrameSource(const QString &path);

    /// The next frame; a null image once the source is exhausted. Files that are not
    /// readable images are skipped.
    QImage NextFrame();

private:
    QStringList m_files;
    qsizetype m_next = 0;
};

} // namespace Camera
