// SPDX-License-Identifier: MIT
#pragma once

#include "uitools/iaudioplayer.h"

#include <memory>
#include <mutex>

namespace IOS {
class AudioPlayer;
}

namespace XLibraryToolsIOS {

/// Plays WAVE sounds through the platform player. Play calls may come from a pool thread while
/// the UI thread stops the same player.
class AudioPlayer : public XLibraryTools::IAudioPlayer
{
public:
    AudioPlayer();
    ~AudioPlayer() override;

    /// Throws Runtime::Exception (with the cause's message only) when the file cannot be read.
    void PlayFile(const QString &filePath) override;
    /// Replaces the current platform player by one for \a bytes. Throws
    /// Runtime::NullReferenceException when the bytes are not a playable WAVE file.
    void PlayBytes(const QByteArray &bytes) override;
    void PlayStream(QIODevice &stream) override;
    /// Does nothing without a platform player (none played yet, or its bytes were unplayable).
    void Pause() override;
    /// Does nothing without a platform player (none played yet, or its bytes were unplayable).
    void Stop() override;
    void Dispose() override;

private:
    std::shared_ptr<IOS::AudioPlayer> CurrentPlayer() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<IOS::AudioPlayer> m_player;
};

} // namespace XLibraryToolsIOS
