// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/wavfile.h"

#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace IOS {

/// The four-character code of linear PCM.
inline constexpr quint32 LinearPcmFormatId = 0x6C70636D;

/// How a recording is to be encoded.
struct AudioSettings
{
    float SampleRate = 44100.0f;
    quint32 FormatId = LinearPcmFormatId;
    int NumberOfChannels = 2;
    int LinearPcmBitDepth = 16;
    bool LinearPcmIsBigEndian = false;
    bool LinearPcmIsFloat = false;
};

/// Records from the capture device into a WAVE file. Capture runs on a thread of its own; the
/// header is made final on Stop(). The file is created with mode 0600.
class AudioRecorder
{
public:
    /// A recorder for \a filePath; null with \a error set when the settings are not 16-bit
    /// little-endian integer linear PCM.
    static std::unique_ptr<AudioRecorder> Create(const QString &filePath, const AudioSettings &settings,
                                                 QString *error);
    ~AudioRecorder();

    /// Creates (or empties) the file and writes a header for no samples.
    bool PrepareToRecord();
    /// Starts capturing, preparing first when needed; returns at once.
    bool Record();
    /// Ends the capture and completes the header; nothing happens when not recording.
    void Stop();
    bool IsRecording() const;
    const QString &Url() const { return m_filePath; }

private:
    AudioRecorder(const QString &filePath, const PcmFormat &format);
    void Capture(std::stop_token stop);

    QString m_filePath;
    PcmFormat m_format;
    int m_fd = -1;
    std::atomic<quint64> m_dataBytes = 0;
    std::jthread m_capture;
};

} // namespace IOS
