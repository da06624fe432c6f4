// SPDX-License-Identifier: MIT
#include "uitools-ios/audiorecorder.h"

#include "platform/ios/appdirectories.h"
#include "platform/ios/audiosession.h"
#include "platform/runtime/exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace XLibraryToolsIOS {

namespace {
constexpr auto RecordingFileNameFormat = "rec%1.wav";
// To the millisecond: a recording started in the same second as the one before is a file of its own.
constexpr auto RecordingTimestampFormat = "yyyyMMddHHmmsszzz";
constexpr auto AudioSessionErrorPrefix = "Audio error: ";
} // namespace

AudioRecorder::AudioRecorder()
{
    Prepare();
}

AudioRecorder::~AudioRecorder() = default;

void AudioRecorder::Prepare()
{
    auto &session = IOS::AudioSession::SharedInstance();
    QString error;
    if (!session.SetCategory(IOS::AudioSession::Category::PlayAndRecord, &error)
        || !session.SetActive(true, &error))
        throw Runtime::Exception(QLatin1String(AudioSessionErrorPrefix) + error);

    m_fileName = QString::fromLatin1(RecordingFileNameFormat)
                     .arg(QLocale().toString(QDateTime::currentDateTime(), QLatin1String(RecordingTimestampFormat)));
    m_fileUrl = IOS::TemporaryDirectory() + m_fileName;
    m_settings = IOS::AudioSettings{44100.0f, IOS::LinearPcmFormatId, 2, 16, false, false};
    m_recorder = IOS::AudioRecorder::Create(m_fileUrl, m_settings, &m_error);
    if (m_recorder)
        m_recorder->PrepareToRecord();
}

void AudioRecorder::StartRecording()
{
    Recorder().Record();
}

void AudioRecorder::UnsupportedOperation()
{
    throw Runtime::NotImplementedException(QStringLiteral("The recorder does not offer this operation."));
}

void AudioRecorder::StopRecording()
{
    Recorder().Stop();
}

QByteArray AudioRecorder::ReadRecording()
{
    QFile file(Recorder().Url());
    if (!file.open(QIODevice::ReadOnly))
        throw Runtime::NullReferenceException(QStringLiteral("The recording cannot be read: %1").arg(file.errorString()));
    return file.readAll();
}

QByteArray AudioRecorder::ReadRecordingForUpload()
{
    return ReadRecording();
}

void AudioRecorder::Dispose()
{
    m_recorder.reset();
}

void AudioRecorder::DeleteRecording()
{
    if (m_recorder)
        m_recorder->Stop();
    QFile::remove(m_fileUrl);
}

IOS::AudioRecorder &AudioRecorder::Recorder() const
{
    if (!m_recorder)
        throw Runtime::NullReferenceException(QStringLiteral("There is no audio recorder: %1").arg(m_error));
    return *m_recorder;
}

} // namespace XLibraryToolsIOS
