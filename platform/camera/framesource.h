// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QStringList>

namespace Camera {

/// The camera's frames. Without a camera, the frames are the images of a file or of a folder
/// (in name order, one frame each); the source is exhausted after the last one.
class FrameSource
{
public:
    /// Environment variable naming the image file or folder that plays the camera.
    static constexpr auto SourceVariable = "TORNEL_CAMERA_SOURCE";

    /// The source the environment names; exhausted at once when it names none.
    static FrameSource FromEnvironment();
    explicit FrameSource(const QString &path);

    /// The next frame; a null image once the source is exhausted. Files that are not
    /// readable images are skipped.
    QImage NextFrame();

private:
    QStringList m_files;
    qsizetype m_next = 0;
};

} // namespace Camera
