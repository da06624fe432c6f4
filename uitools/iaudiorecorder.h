// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace XLibraryTools {

/// Records one dictation into a file on the device.
class IAudioRecorder
{
public:
    virtual ~IAudioRecorder() = default;
    virtual void StartRecording() = 0;
    /// Not offered; always throws Runtime::NotImplementedException.
    virtual void UnsupportedOperation() = 0;
    virtual void StopRecording() = 0;
    /// The bytes of the recorded file.
    virtual QByteArray ReadRecording() = 0;
    /// The bytes of the recorded file, to be sent to the server.
    virtual QByteArray ReadRecordingForUpload() = 0;
    /// Releases the platform recorder.
    virtual void Dispose() = 0;
    /// Stops the recording and removes its file from the device.
    virtual void DeleteRecording() = 0;
};

} // namespace XLibraryTools
