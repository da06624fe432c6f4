// SPDX-License-Identifier: MIT
#include "platform/camera/framesource.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace Camera {

namespace {
FrameSource::SourcePicker &InstalledPicker()
{
    // A static local, so the picker exists before any SetSourcePicker call; default-constructed,
    // it is empty and tests false.
    static FrameSource::SourcePicker picker;
    return picker;
}
} // namespace

void FrameSource::SetSourcePicker(SourcePicker picker)
{
    InstalledPicker() = std::move(picker);
}

QCoro::Task<QString> FrameSource::ChooseSource()
{
    const QString named = qEnvironmentVariable(SourceVariable);
    // The environment takes precedence over the picker; with neither, the empty name is returned.
    if (!named.isEmpty() || !InstalledPicker())
        co_return named;
    // Calls the installed picker and waits for the path it gives.
    co_return co_await InstalledPicker()();
}

FrameSource::FrameSource(const QString &path)
{
    const QFileInfo info(path);
    // A missing or empty path leaves no files, so the first NextFrame already returns a null
    // image.
    if (path.isEmpty() || !info.exists())
        return;
    if (!info.isDir()) {
        m_files.append(info.absoluteFilePath());
        return;
    }
    const QDir folder(info.absoluteFilePath());
    // Only readable files are listed, sorted by name, and subfolders are not entered.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Readable, QDir::Name))
        m_files.append(folder.filePath(name));
}

QImage FrameSource::NextFrame()
{
    while (m_next < m_files.size()) {
        // The index advances before reading, so a file that cannot be read is passed over once and
        // never retried.
        QImageReader reader(m_files.at(m_next++));
        const QImage frame = reader.read();
        if (!frame.isNull())
            return frame;
    }
    return {};
}

} // namespace Camera
