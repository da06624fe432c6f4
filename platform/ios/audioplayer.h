// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/wavfile.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace IOS {

/// Plays one WAVE file from memory on the playback device, on a thread of its own. Safe to
/// control from several threads. Destroying the player stops it.
class AudioPlayer
{
public:
    /// A player for \a data; null with \a error set when it is not a 16-bit PCM WAVE file.
    static std::unique_ptr<AudioPlayer> Create(const QByteArray &data, QString *error);
    ~AudioPlayer();

    /// Volume from 0 to 1; values outside are clamped, never amplified.
    void SetVolume(float volume);
    float Volume() const;
    /// Starts or resumes playback and returns at once.
    bool Play();
    /// Holds playback at its position; Play() resumes it.
    void Pause();
    /// Ends playback; the position is kept.
    void Stop();
    bool IsPlaying() const;

private:
    AudioPlayer(const PcmFormat &format, const QByteArray &samples);
    void Run(std::stop_token stop);
    void Join();

    const PcmFormat m_format;
    const QByteArray m_samples;
    std::atomic<float> m_volume = 1.0f;

    mutable std::mutex m_mutex; // guards the position and the pause and playing flags
    std::condition_variable_any m_resumed;
    qsizetype m_position = 0;
    bool m_paused = false;
    bool m_playing = false;

    std::mutex m_controlMutex; // serialises starting and stopping the thread
    std::jthread m_thread;
};

} // namespace IOS
