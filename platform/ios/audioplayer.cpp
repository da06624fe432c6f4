// SPDX-License-Identifier: MIT
#include "platform/ios/audioplayer.h"

#include "platform/ios/alsapcm.h"

#include <algorithm>
#include <vector>

namespace IOS {

namespace {
constexpr qsizetype PeriodFrames = 1024;
}

std::unique_ptr<AudioPlayer> AudioPlayer::Create(const QByteArray &data, QString *error)
{
    PcmFormat format;
    QByteArray samples;
    if (!ParseWav(data, &format, &samples, error))
        return nullptr;
    // The samples stay in the player for its whole life, and the worker thread reads them while
    // playing.
    return std::unique_ptr<AudioPlayer>(new AudioPlayer(format, samples));
}

AudioPlayer::AudioPlayer(const PcmFormat &format, const QByteArray &samples)
    : m_format(format)
    , m_samples(samples)
{
}

AudioPlayer::~AudioPlayer()
{
    // Stopping joins the worker, so it never outlives the members it reads.
    Stop();
}

void AudioPlayer::SetVolume(float volume)
{
    // Out-of-range values are clamped: 1.5 becomes 1.0 and -0.2 becomes 0.0.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioPlayer::Volume() const
{
    return m_volume;
}

bool AudioPlayer::Play()
{
    // m_controlMutex orders Play and Stop so one cannot start a thread while the other joins it;
    // m_mutex guards only the playing state.
    std::lock_guard control(m_controlMutex);
    {
        std::lock_guard lock(m_mutex);
        // When paused, the waiting worker is woken instead of a new one being started.
        if (m_playing && m_paused) {
            m_paused = false;
            m_resumed.notify_all();
            return true;
        }
        if (m_playing)
            return true;
    }
    // The join is done without m_mutex held, since a worker that is ending takes m_mutex in its
    // last steps.
    Join();
    std::lock_guard lock(m_mutex);
    // Set before the thread starts so IsPlaying is true at once; m_position is kept, so Play after
    // a Stop carries on where it stopped.
    m_playing = true;
    m_paused = false;
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    return true;
}

void AudioPlayer::Pause()
{
    std::lock_guard lock(m_mutex);
    // Copying m_playing means pausing while stopped leaves m_paused false.
    m_paused = m_playing;
}

void AudioPlayer::Stop()
{
    std::lock_guard control(m_controlMutex);
    Join();
}

bool AudioPlayer::IsPlaying() const
{
    std::lock_guard lock(m_mutex);
    return m_playing && !m_paused;
}

void AudioPlayer::Join()
{
    if (!m_thread.joinable())
        return;
    // request_stop also wakes the condition wait in Run through its stop token.
    m_thread.request_stop();
    m_thread.join();
}

void AudioPlayer::Run(std::stop_token stop)
{
    QString error;
    const auto pcm = AlsaPcm::Open(AlsaPcm::Direction::Playback, m_format, &error);
    // Without a device the loop is skipped, and the state is reset below with the position back to
    // 0.
    if (!pcm)
        qCWarning(lcAudio) << "Cannot play:" << error;
    const qsizetype frameBytes = m_format.FrameBytes();
    // Integer division drops a trailing partial frame, so only whole frames are played.
    const qsizetype totalFrames = m_samples.size() / frameBytes;
    std::vector<qint16> buffer(PeriodFrames * m_format.Channels);
    bool finished = false;
    while (pcm) {
        qsizetype position = 0;
        {
            std::unique_lock lock(m_mutex);
            // Waits while paused; a stop request makes the wait return false and ends playback
            // with the position kept.
            if (!m_resumed.wait(lock, stop, [this] { return !m_paused; }))
                break;
            position = m_position;
        }
        // At the end, Drain plays the queued audio before the device closes, and finished resets
        // the position.
        if (position >= totalFrames) {
            pcm->Drain();
            finished = true;
            break;
        }
        // At most one period: with 300 frames left, one write of 300 frames is made.
        const qsizetype frames = std::min(PeriodFrames, totalFrames - position);
        const auto *source = reinterpret_cast<const qint16 *>(m_samples.constData() + position * frameBytes);
        const float volume = m_volume;
        std::transform(source, source + frames * m_format.Channels, buffer.begin(),
                       [volume](qint16 sample) { return volume < 1.0f ? qint16(sample * volume) : sample; });
        // A recovered underrun returns 0, so the same position is written again on the next turn.
        const long written = pcm->WriteFrames(buffer.data(), static_cast<unsigned long>(frames));
        if (written < 0) {
            qCWarning(lcAudio) << "Playback failed:" << AlsaPcm::ErrorText(written);
            break;
        }
        std::lock_guard lock(m_mutex);
        // The position advances by the frames actually written, which may be fewer than requested.
        m_position += written;
    }
    if (pcm && !finished)
        pcm->Drop();
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_paused = false;
    // The position goes back to the start only after the natural end or a failed open; a stop or
    // write error keeps it for the next Play.
    if (finished || !pcm)
        m_position = 0;
}

} // namespace IOS
