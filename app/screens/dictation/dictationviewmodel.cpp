// SPDX-License-Identifier: MIT
#include "app/screens/dictation/dictationviewmodel.h"

#include "app/screenoperation.h"

#include "app/apptext.h"
#include "app/uinotifications.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/failuretext.h"
#include "uitools-ios/audioplayer.h"
#include "uitools-ios/audiorecorder.h"
#include "webapi/fulltypename.h"
#include "webapi/webapilog.h"

#include <QDateTime>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto IdleRecordStateText = "Record";
constexpr auto RecordingRecordStateText = "Stop";
constexpr auto IdleStatusText = "Ready";
constexpr auto RecordingStatusText = "\u25CF REC";
constexpr auto SentKey = "FileSent";
constexpr auto SendFailedKey = "SendFail";
constexpr auto RecordFailedKey = "RecordFail";
constexpr auto PlayFailurePrefix = "Play: ";
constexpr auto RecordFailurePrefix = "Record: ";
constexpr std::chrono::milliseconds TickDueTime{0};
constexpr std::chrono::milliseconds TickPeriod{1000};

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

// Runs on a pool thread: reads the recording whole and starts the player. Only a failure's
// text comes back, to be logged on the UI thread; null when the player started.
QString PlayRecordingOn(std::shared_ptr<XLibraryTools::IAudioPlayer> player,
                        std::shared_ptr<XLibraryTools::IAudioRecorder> recorder)
{
    try {
        player->PlayBytes(recorder->ReadRecording());
        return QString();
    } catch (...) {
        return Runtime::StackTraceOf(std::current_exception());
    }
}
} // namespace

DictationViewModel::DictationViewModel()
    : DictationViewModel(Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::IPatientDataService>(),
                         Mvvm::ServiceLocator::Current().Resolve<TornelAppsDoctorWebApi::ICodeLookupService>())
{
}

DictationViewModel::DictationViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                                       std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService)
{
    m_contentOpacity = 1.0;
    SetRecordStateText(Text(IdleRecordStateText));
    m_dataService = std::move(dataService);
    m_codeLookupService = std::move(codeLookupService);
    m_references = new ReferenceChoice(this);
    m_playCommand = new Mvvm::RelayCommand([this] { PlayRecording(); }, [this] { return CanPlay(); }, this);
    m_recordCommand = new Mvvm::RelayCommand([this] { ToggleRecording(); }, [this] { return CanRecord(); }, this);
    m_sendCommand = new Mvvm::RelayCommand([this] { SendDictationAsync(); }, [this] { return CanSend(); }, this);
}

DictationViewModel::~DictationViewModel()
{
    m_recordingTickTimer.reset();
    m_playbackTickTimer.reset();
}

void DictationViewModel::SetRecordStateText(const QString &value)
{
    m_recordStateText = value;
    OnPropertyChanged("RecordStateText");
}

void DictationViewModel::SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> value)
{
    m_record = std::move(value);
    OnPropertyChanged("Record");
}

void DictationViewModel::SetFlag(bool value)
{
    m_flag = value;
    OnPropertyChanged("Flag");
}

void DictationViewModel::SetWorkItem(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> value)
{
    m_workItem = std::move(value);
    OnPropertyChanged("WorkItem");
}

void DictationViewModel::SetElapsedText(const QString &value)
{
    m_elapsedText = value;
    OnPropertyChanged("ElapsedText");
}

void DictationViewModel::SetIsWorking(bool value)
{
    SetContentOpacity(value ? 0.5 : 1.0);
    m_isWorking = value;
    OnPropertyChanged("IsWorking");
}

void DictationViewModel::SetContentOpacity(double value)
{
    m_contentOpacity = value;
    OnPropertyChanged("ContentOpacity");
}

void DictationViewModel::SetStatusText(const QString &value)
{
    m_statusText = value;
    OnPropertyChanged("StatusText");
}

void DictationViewModel::SetWorkItemText(const QString &value)
{
    m_workItemText = value;
    OnPropertyChanged("WorkItemText");
}

bool DictationViewModel::CanRecord() const
{
    return m_state != State::Constructed && m_state != State::Sending;
}

void DictationViewModel::SetState(State state)
{
    m_state = state;
    const bool recording = state == State::Recording;
    SetRecordStateText(Text(recording ? RecordingRecordStateText : IdleRecordStateText));
    SetStatusText(Text(recording ? RecordingStatusText : IdleStatusText));
    Q_EMIT StateChanged();
    m_recordCommand->ChangeCanExecute();
    m_playCommand->ChangeCanExecute();
    m_sendCommand->ChangeCanExecute();
}

void DictationViewModel::OnAppearing()
{
    if (m_hasAppeared)
        return;
    m_hasAppeared = true;
    SetState(State::Idle);
    SetFlag(m_workItem ? m_workItem->Flag : false);
    LoadReferencesAsync();
}

void DictationViewModel::OnDisappearing()
{
    // Called by the page, where a failure has nowhere to go.
    try {
        if (m_player)
            m_player->Stop();
        if (m_recorder)
            m_recorder->StopRecording();
    } catch (...) {
        ScreenOperation(*this).LogFailure();
    }
}

QCoro::Task<> DictationViewModel::LoadReferencesAsync()
{
    const QPointer<DictationViewModel> self(this);
    SetIsWorking(true);
    co_await m_references->LoadAsync(m_codeLookupService, QString::fromLatin1(ReferenceLookupKey), m_contextId);
    if (self)
        SetIsWorking(false);
}

void DictationViewModel::ToggleRecording()
{
    if (!CanRecord())
        return;
    try {
        StopPlayback();
        if (m_state == State::Recording)
            StopRecording();
        else
            StartRecording();
    } catch (...) {
        ScreenOperation(*this).LogFailure(Text(RecordFailurePrefix));
        UiNotifications::ShowErrorToast(AppText(RecordFailedKey));
        // Whatever was recorded before stays ready to be played and sent.
        SetState(m_recorder ? State::Stopped : State::Idle);
    }
}

void DictationViewModel::StopPlayback()
{
    if (m_player)
        m_player->Stop();
    if (m_playbackTickTimer)
        m_playbackTickTimer->Dispose();
}

void DictationViewModel::StartRecording()
{
    // The new recorder takes over only once it records: one that cannot be made (the capture
    // device busy or refused) leaves the earlier recording in place.
    auto recorder = std::make_shared<XLibraryToolsIOS::AudioRecorder>();
    auto timer = std::make_shared<RecordingTimer>();
    recorder->StartRecording();
    timer->Start();
    // The previous recording's file stays on the device.
    m_recorder = std::move(recorder);
    m_recordingTimer = std::move(timer);
    m_recordingTickTimer = StartTickTimer(m_recordingTimer);
    SetState(State::Recording);
}

void DictationViewModel::StopRecording()
{
    m_recorder->StopRecording();
    if (m_recordingTickTimer)
        m_recordingTickTimer->Dispose();
    SetState(State::Stopped);
}

void DictationViewModel::PlayRecording()
{
    if (!CanPlay())
        return;
    try {
        m_recorder->StopRecording();
        if (m_player)
            m_player->Stop();
        m_recordingTickTimer.reset();
        m_playbackTickTimer.reset();
        m_player = std::make_shared<XLibraryToolsIOS::AudioPlayer>();
        // The recording's length as its last tick measured it.
        m_playbackTimer = std::make_shared<RecordingTimer>(m_recordingTimer->Elapsed());
        m_playbackTickTimer = StartTickTimer(m_playbackTimer);
        PlayInBackgroundAsync(m_player, m_recorder);
    } catch (...) {
        ScreenOperation(*this).LogFailure(Text(PlayFailurePrefix));
    }
    SetState(State::Playing);
}

QCoro::Task<> DictationViewModel::PlayInBackgroundAsync(std::shared_ptr<XLibraryTools::IAudioPlayer> player,
                                                        std::shared_ptr<XLibraryTools::IAudioRecorder> recorder)
{
    const QPointer<DictationViewModel> self(this);
    const ScreenOperation operation(*this);
    // Named, not a temporary of the co_await: g++ 12 destroys such temporaries twice.
    QFuture<QString> started = QtConcurrent::run(&PlayRecordingOn, player, recorder);
    const QString failure = co_await started;
    const bool wanted = self && self->m_player == player && self->m_state == State::Playing;
    try {
        // Stop, Record, Send or leaving the page during the start found nothing to stop yet;
        // the playback that has just begun is stopped now, so it does not sound over them.
        if (!wanted)
            player->Stop();
        if (!failure.isNull())
            throw Runtime::Exception(failure);
    } catch (...) {
        operation.LogFailure(Text(PlayFailurePrefix));
    }
}

QCoro::Task<> DictationViewModel::SendDictationAsync()
{
    if (!CanSend())
        co_return;
    const QPointer<DictationViewModel> self(this);
    const ScreenOperation operation(*this);
    SetIsWorking(true);
    SetState(State::Sending);
    bool failed = false;
    try {
        StopPlayback();
        m_recorder->StopRecording();
        if (m_recordingTickTimer)
            m_recordingTickTimer->Dispose();
        const std::shared_ptr<XLibraryTools::IAudioRecorder> sent = m_recorder;
        std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> record = NewDictationRecord();
        const auto dataService = m_dataService;
        std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> result;
        if (m_workItem)
            result = co_await dataService->UploadWorkItemAsync(std::move(record));
        else
            result = co_await dataService->UploadWorkItemForRecordAsync(m_record, std::move(record));
        if (!self)
            co_return;
        if (result) {
            // Only the recording that went out is done with.
            if (m_recorder == sent)
                m_recorder.reset();
            UiNotifications::ShowSuccessToast(AppText(SentKey));
        } else {
            UiNotifications::ShowErrorToast(AppText(SendFailedKey));
        }
        SetElapsedText(QStringLiteral(""));
    } catch (...) {
        operation.LogFailure();
        failed = true;
    }
    if (!self)
        co_return;
    if (failed)
        UiNotifications::ShowWarningToast(AppText(SendFailedKey));
    // A recording the server did not take can be played and sent again.
    SetState(m_recorder ? State::Stopped : State::Idle);
    SetIsWorking(false);
}

std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> DictationViewModel::NewDictationRecord() const
{
    if (!m_record)
        throw Runtime::NullReferenceException(QStringLiteral("The dictation has no patient record."));
    const auto &selected = m_references->SelectedReference();
    if (selected && !selected->Id)
        throw Runtime::InvalidOperationException(QStringLiteral("The selected reference item has no id."));
    const QDateTime now = QDateTime::currentDateTime();
    auto record = std::make_shared<TornelAppsDoctorWebApi::WorkItem>();
    // Read on the UI thread, whole, before the upload starts.
    record->Content = m_recorder->ReadRecordingForUpload();
    record->FileName = QString::fromLatin1(DictationFileNameFormat)
                           .arg(m_record->PatientCode, now.toString(QLatin1String(DictationTimeFormat)));
    record->FileType = QString::fromLatin1(DictationFileType);
    record->Date = now;
    record->ReferenceItemId = selected ? *selected->Id : -1;
    record->Flag = m_flag;
    if (m_workItem)
        record->Number2 = m_workItem->Number2;
    else
        record->PatientCode = m_record->PatientCode;
    return record;
}

void DictationViewModel::OnTimerTick(RecordingTimer &state)
{
    const QString text = state.GetElapsedText();
    // The display bound to ElapsedText lives on the UI thread.
    QMetaObject::invokeMethod(this, [this, text] { SetElapsedText(text); }, Qt::QueuedConnection);
}

std::unique_ptr<Runtime::PoolTimer> DictationViewModel::StartTickTimer(std::shared_ptr<RecordingTimer> state)
{
    return std::make_unique<Runtime::PoolTimer>([this, state] { OnTimerTick(*state); }, TickDueTime, TickPeriod);
}

} // namespace QoAppMobile::iOS
