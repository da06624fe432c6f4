// SPDX-License-Identifier: MIT
#include "platform/camera/framesource.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace Camera {

FrameSource FrameSource::FromEnvironment()
{
    return FrameSource(qEnvironmentVariable(SourceVariable));
}

FrameSource::FrameSource(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    if (!info.isDir()) {
        m_files.append(info.absoluteFilePath());
        return;
    }
    const QDir folder(info.absoluteFilePath());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name))
        m_files.append(folder.filePath(name));
}

QImage FrameSource::NextFrame()
{
    while (m_next < m_files.size()) {
        QImageReader reader(m_files.at(m_next++));
        const QImage frame = reader.read();
        if (!frame.isNull())
            return frame;
    }
    return {};
}

} // namespace Camera
