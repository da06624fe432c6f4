// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace XLibraryTools {

/// Plays sounds (WAVE files). Each play call returns at once; playback goes on in the background.
class IAudioPlayer
{
public:
    virtual ~IAudioPlayer() = default;
    /// Reads the file whole and plays it.
    virtual void PlayFile(const QString &filePath) = 0;
    virtual void PlayBytes(const QByteArray &bytes) = 0;
    /// Reads the stream whole and plays it.
    virtual void PlayStream(QIODevice &stream) = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    /// Releases the current player.
    virtual void Dispose() = 0;
};

} // namespace XLibraryTools
