// SPDX-License-Identifier: MIT
#pragma once

#include "platform/ios/audiorecorder.h"
#include "uitools/iaudiorecorder.h"

#include <QString>

#include <memory>

namespace XLibraryToolsIOS {

/// Records one dictation as a timestamped WAVE file (linear PCM, 44,100 Hz, 16-bit, 2 channels)
/// in the app's private temporary folder. The file stays there after the object is gone, until
/// DeleteRecording removes it.
class AudioRecorder : public XLibraryTools::IAudioRecorder
{
public:
    /// Prepares the recording (Prepare()); throws Runtime::Exception when the audio session
    /// refuses.
    AudioRecorder();
    ~AudioRecorder() override;

    void StartRecording() override;
    void UnsupportedOperation() override;
    void StopRecording() override;
    /// Throws Runtime::NullReferenceException when there is no platform recorder or the file
    /// cannot be read.
    QByteArray ReadRecording() override;
    QByteArray ReadRecordingForUpload() override;
    void Dispose() override;
    void DeleteRecording() override;

    const QString &FileName() const { return m_fileName; }

private:
    void Prepare();
    IOS::AudioRecorder &Recorder() const;

    std::unique_ptr<IOS::AudioRecorder> m_recorder;
    QString m_error;
    QString m_fileUrl;
    IOS::AudioSettings m_settings;
    QString m_fileName;
};

} // namespace XLibraryToolsIOS
