// SPDX-License-Identifier: MIT
#include "platform/ios/audiorecorder.h"

#include "platform/ios/alsapcm.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace IOS {

namespace {
// Frames read per capture call; the sample buffer holds one period for every channel.
constexpr unsigned long PeriodFrames = 1024;
constexpr int WaitTimeoutMs = 25; // bounds how long Stop() waits for the capture thread
constexpr auto AheadPause = std::chrono::milliseconds(5);
// Devices without a clock of their own (the null device, files) deliver samples as fast as
// they are read; capture never runs further ahead of the wall clock than a clock that is
// 0.1 % fast, which no sound card is.
constexpr double ClockTolerance = 1.001;

// Writes all of `data` at `offset` with pwrite, so the file position never matters and the header
// at offset 0 can be rewritten while samples go after it. A short write moves on by what was
// written, EINTR retries, and a zero or failed write returns false with errno left for the
// caller's message.
bool WriteAll(int fd, const char *data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
        offset += written;
    }
    return true;
}
} // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::Create(const QString &filePath, const AudioSettings &settings,
                                                     QString *error)
{
    // The sample rate must be a whole number from 8000 to 192000: 44100.5 fails the floor test and
    // is rejected.
    const bool supported = settings.FormatId == LinearPcmFormatId && settings.LinearPcmBitDepth == 16
        && !settings.LinearPcmIsBigEndian && !settings.LinearPcmIsFloat && settings.NumberOfChannels >= 1
        && settings.NumberOfChannels <= 2 && settings.SampleRate >= 8000.0f && settings.SampleRate <= 192000.0f
        && std::floor(settings.SampleRate) == settings.SampleRate;
    if (!supported) {
        *error = QStringLiteral("Only 16-bit little-endian integer linear PCM of 1 or 2 channels is recorded.");
        return nullptr;
    }
    const PcmFormat format{quint16(settings.NumberOfChannels), quint32(settings.SampleRate)};
    return std::unique_ptr<AudioRecorder>(new AudioRecorder(filePath, format));
}

AudioRecorder::AudioRecorder(const QString &filePath, const PcmFormat &format)
    : m_filePath(filePath)
    , m_format(format)
{
}

AudioRecorder::~AudioRecorder()
{
    Stop();
    if (m_fd >= 0)
        ::close(m_fd);
}

bool AudioRecorder::PrepareToRecord()
{
    if (IsRecording())
        return true;
    if (m_fd < 0) {
        // O_NOFOLLOW refuses a symbolic link at the path. The mode argument applies only when the
        // file is created, so fchmod sets 0600 on a file that already existed too.
        m_fd = ::open(QFile::encodeName(m_filePath).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 || ::fchmod(m_fd, 0600) != 0) {
            qCWarning(lcAudio) << "Cannot create the recording" << m_filePath << std::strerror(errno);
            return false;
        }
    }
    // Truncating drops any earlier samples, and the header then claims no data until Stop() writes
    // the real count.
    m_dataBytes = 0;
    const QByteArray header = WavHeader(m_format, 0);
    return ::ftruncate(m_fd, 0) == 0 && WriteAll(m_fd, header.constData(), size_t(header.size()), 0);
}

bool AudioRecorder::Record()
{
    if (IsRecording())
        return true;
    // Stop() closes the file and sets m_fd to -1, so each new recording prepares again and
    // replaces the previous file's contents.
    if (m_fd < 0 && !PrepareToRecord())
        return false;
    m_capture = std::jthread([this](std::stop_token stop) { Capture(stop); });
    return true;
}

void AudioRecorder::Stop()
{
    // The thread is joined before the header is written, so m_dataBytes holds its final count.
    if (!m_capture.joinable())
        return;
    m_capture.request_stop();
    m_capture.join();
    const QByteArray header = WavHeader(m_format, quint32(m_dataBytes));
    if (!WriteAll(m_fd, header.constData(), size_t(header.size()), 0) || ::fsync(m_fd) != 0)
        qCWarning(lcAudio) << "Cannot complete the recording" << m_filePath << std::strerror(errno);
    ::close(m_fd);
    m_fd = -1;
}

bool AudioRecorder::IsRecording() const
{
    // Stays true after Capture returns on its own (error or size limit) until Stop() joins the
    // thread.
    return m_capture.joinable();
}

void AudioRecorder::Capture(std::stop_token stop)
{
    QString error;
    const auto pcm = AlsaPcm::Open(AlsaPcm::Direction::Capture, m_format, &error);
    if (!pcm) {
        qCWarning(lcAudio) << "Cannot record:" << error;
        return;
    }
    // Capture ends once the data would exceed MaxWavDataBytes, counted in whole frames.
    const quint64 maxFrames = MaxWavDataBytes / m_format.FrameBytes();
    std::vector<qint16> buffer(PeriodFrames * m_format.Channels);
    quint64 captured = 0;
    QElapsedTimer clock;
    clock.start();
    while (!stop.stop_requested() && captured < maxFrames) {
        // Frames the clock allows, one period ahead of real time: at 44100 Hz after 1 s this is
        // 44144 + 1024 = 45168, so a device delivering faster is held back by 5 ms sleeps.
        const auto due = quint64(double(clock.nsecsElapsed()) * 1e-9 * m_format.SampleRate * ClockTolerance)
            + PeriodFrames;
        if (captured >= due) {
            std::this_thread::sleep_for(AheadPause);
            continue;
        }
        // A timed-out wait loops back to the stop check, which bounds how long Stop() blocks.
        if (!pcm->Wait(WaitTimeoutMs))
            continue;
        // Reads no more than one period, what the clock allows, or what is left under the size
        // limit.
        const long frames = pcm->ReadFrames(buffer.data(), std::min<quint64>({PeriodFrames, due - captured, maxFrames - captured}));
        if (frames < 0) {
            qCWarning(lcAudio) << "Recording failed:" << AlsaPcm::ErrorText(frames);
            break;
        }
        const size_t bytes = size_t(frames) * m_format.FrameBytes();
        // Samples follow the header directly, at the offset of the bytes already written.
        if (!WriteAll(m_fd, reinterpret_cast<const char *>(buffer.data()), bytes, off_t(WavHeaderSize + m_dataBytes))) {
            qCWarning(lcAudio) << "Cannot write the recording" << m_filePath << std::strerror(errno);
            break;
        }
        captured += quint64(frames);
        m_dataBytes += bytes;
    }
}

} // namespace IOS
