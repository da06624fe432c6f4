// SPDX-License-Identifier: MIT
#include "uitools-ios/audioplayer.h"

#include "platform/ios/audioplayer.h"
#include "platform/runtime/exceptions.h"
#include "uitools/streambytes.h"

#include <QFile>

#include <limits>

namespace XLibraryToolsIOS {

namespace {
constexpr float PlaybackVolume = 10.0f;

QByteArray ReadFile(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Runtime::Exception(file.errorString());
    if (file.size() > std::numeric_limits<qint32>::max())
        throw Runtime::OverflowException(QStringLiteral("The file is larger than 2 GiB."));
    return file.read(file.size());
}
} // namespace

AudioPlayer::AudioPlayer() = default;

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::PlayFile(const QString &filePath)
{
    try {
        PlayBytes(ReadFile(filePath));
    } catch (const Runtime::Exception &failure) {
        throw Runtime::Exception(failure.Message());
    }
}

void AudioPlayer::PlayBytes(const QByteArray &bytes)
{
    QString error;
    const std::shared_ptr<IOS::AudioPlayer> created = IOS::AudioPlayer::Create(bytes, &error);
    std::shared_ptr<IOS::AudioPlayer> previous = created;
    {
        std::lock_guard lock(m_mutex);
        m_player.swap(previous);
    }
    // Released here, outside the lock: releasing stops it.
    previous.reset();
    if (!created)
        throw Runtime::NullReferenceException(QStringLiteral("There is no audio player: %1").arg(error));
    created->SetVolume(PlaybackVolume);
    created->Play();
}

void AudioPlayer::PlayStream(QIODevice &stream)
{
    PlayBytes(XLibraryTools::StreamBytes::ReadAll(stream));
}

// A player that has not started yet (its start runs on a pool thread) or whose start failed
// has nothing to pause or stop: asking it to is no failure of the caller's.
void AudioPlayer::Pause()
{
    if (const auto player = CurrentPlayer())
        player->Pause();
}

void AudioPlayer::Stop()
{
    if (const auto player = CurrentPlayer())
        player->Stop();
}

void AudioPlayer::Dispose()
{
    std::shared_ptr<IOS::AudioPlayer> released;
    std::lock_guard lock(m_mutex);
    released.swap(m_player);
}

std::shared_ptr<IOS::AudioPlayer> AudioPlayer::CurrentPlayer() const
{
    std::lock_guard lock(m_mutex);
    return m_player;
}

} // namespace XLibraryToolsIOS
