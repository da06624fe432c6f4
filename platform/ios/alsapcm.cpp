// SPDX-License-Identifier: MIT
#include "platform/ios/alsapcm.h"

#include <alsa/asoundlib.h>

Q_LOGGING_CATEGORY(lcAudio, "tornel.audio", QtWarningMsg)

namespace IOS {

namespace {
// The requested latency in microseconds, i.e. 100 ms, passed to snd_pcm_set_params.
constexpr unsigned LatencyUs = 100000;

// Underruns and overruns are recovered from; other errors end the transfer.
long Recovered(snd_pcm_t *handle, long result)
{
    if (result >= 0)
        return result;
    // snd_pcm_recover, here in silent mode, prepares the device again after an underrun, overrun
    // or suspend; success turns the result into 0 frames so callers simply try again, and
    // otherwise the original error is returned.
    return snd_pcm_recover(handle, int(result), 1) == 0 ? 0 : result;
}
} // namespace

QString AlsaPcm::DeviceName(Direction direction)
{
    const QString name = qEnvironmentVariable(direction == Direction::Capture ? CaptureDeviceVariable
                                                                               : PlaybackDeviceVariable);
    // An unset or empty variable gives ALSA's "default" device.
    return name.isEmpty() ? QStringLiteral("default") : name;
}

QString AlsaPcm::ErrorText(long error)
{
    return QString::fromLocal8Bit(snd_strerror(int(error)));
}

std::unique_ptr<AlsaPcm> AlsaPcm::Open(Direction direction, const PcmFormat &format, QString *error)
{
    const QByteArray name = DeviceName(direction).toLocal8Bit();
    snd_pcm_t *handle = nullptr;
    // Mode 0 opens the device in blocking mode, so reads and writes wait for it.
    int result = snd_pcm_open(&handle, name.constData(),
                              direction == Direction::Capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK, 0);
    if (result == 0) {
        // The sample format is always S16_LE interleaved; only the channel count and rate come
        // from format, and the 1 lets ALSA resample in software.
        result = snd_pcm_set_params(handle, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, format.Channels,
                                    format.SampleRate, 1, LatencyUs);
        // The handle opened above is closed here, so a failed setup leaves no device open.
        if (result != 0)
            snd_pcm_close(handle);
    }
    if (result != 0) {
        *error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(name), ErrorText(result));
        return nullptr;
    }
    // The object is made only after a successful setup, so it always owns an open handle, which
    // its destructor closes.
    return std::unique_ptr<AlsaPcm>(new AlsaPcm(handle));
}

AlsaPcm::AlsaPcm(snd_pcm_t *handle)
    : m_handle(handle)
{
}

AlsaPcm::~AlsaPcm()
{
    snd_pcm_close(m_handle);
}

bool AlsaPcm::Wait(int timeoutMs)
{
    // snd_pcm_wait gives 0 on timeout; any other result, including a negative error, is returned
    // as true.
    return snd_pcm_wait(m_handle, timeoutMs) != 0;
}

long AlsaPcm::ReadFrames(qint16 *buffer, unsigned long frames)
{
    return Recovered(m_handle, snd_pcm_readi(m_handle, buffer, frames));
}

long AlsaPcm::WriteFrames(const qint16 *buffer, unsigned long frames)
{
    return Recovered(m_handle, snd_pcm_writei(m_handle, buffer, frames));
}

void AlsaPcm::Drain()
{
    snd_pcm_drain(m_handle);
}

void AlsaPcm::Drop()
{
    snd_pcm_drop(m_handle);
}

} // namespace IOS
