// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/wavfile.h"

#include <QLoggingCategory>
#include <QString>

#include <memory>

typedef struct _snd_pcm snd_pcm_t;

Q_DECLARE_LOGGING_CATEGORY(lcAudio)

namespace IOS {

/// One open ALSA PCM device carrying interleaved 16-bit little-endian samples.
class AlsaPcm
{
public:
    enum class Direction { Capture, Playback };

    /// Environment variables naming the devices; "default" when unset.
    static constexpr auto CaptureDeviceVariable = "TORNEL_CAPTURE_DEVICE";
    static constexpr auto PlaybackDeviceVariable = "TORNEL_PLAYBACK_DEVICE";

    static QString DeviceName(Direction direction);
    /// The text of a negative ALSA result.
    static QString ErrorText(long error);
    /// Opens the direction's device for \a format; null with \a error set when it cannot.
    static std::unique_ptr<AlsaPcm> Open(Direction direction, const PcmFormat &format, QString *error);
    ~AlsaPcm();

    /// Waits up to \a timeoutMs for the device to be ready; false on timeout.
    bool Wait(int timeoutMs);
    /// Reads up to \a frames frames; the count read, or a negative ALSA error.
    long ReadFrames(qint16 *buffer, unsigned long frames);
    /// Writes \a frames frames; the count written, or a negative ALSA error.
    long WriteFrames(const qint16 *buffer, unsigned long frames);
    /// Plays what is queued, then stops.
    void Drain();
    /// Stops at once, discarding what is queued.
    void Drop();

private:
    explicit AlsaPcm(snd_pcm_t *handle);

    snd_pcm_t *m_handle;
};

} // namespace IOS
