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
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <optional>

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::SendOutcome;
using TornelAppsDoctorWebApi::WebApiLog;

namespace QoAppMobile::iOS {

namespace {
constexpr auto IdleRecordStateText = "Record";
constexpr auto RecordingRecordStateText = "Stop";
constexpr auto IdleStatusText = "Ready";
constexpr auto RecordingStatusText = "\u25CF REC";
// While the recording is on its way, also while Back waits for it.
constexpr auto SendingStatusText = "Sending";
constexpr auto RecordFailedKey = "RecordFail";
constexpr auto PlayFailedKey = "PlayFail";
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
    // A destructor has nowhere to send a failure: the file may stay behind.
    try {
        if (m_recorder) {
            m_send.ReportDropped(m_record);
            m_recorder->DeleteRecording();
        }
    } catch (...) {
        ScreenOperation(*this).LogFailure();
    }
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

void DictationViewModel::SetSendProgress(double value)
{
    m_sendProgress = value;
    OnPropertyChanged("SendProgress");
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
    SetStatusText(Text(recording                  ? RecordingStatusText
                       : state == State::Sending ? SendingStatusText
                                                 : IdleStatusText));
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
        StopAudio();
    } catch (...) {
        ScreenOperation(*this).LogFailure();
    }
    // What was recorded or played up to here is kept, stopped, for when the doctor is back.
    if (m_state == State::Recording || m_state == State::Playing) {
        ShowRecordingLength();
        SetState(State::Stopped);
    }
}

bool DictationViewModel::OnBackButtonPressed()
{
    return m_send.HoldBack();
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
    // The record button is one toggle: a double tap on Stop stops, and the second tap does
    // not start a recording over the one just made.
    const auto doubleClickInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const bool recording = m_state == State::Recording;
    if (!recording && m_stoppedAt.isValid() && m_stoppedAt.elapsed() < doubleClickInterval)
        return;
    try {
        StopAudio();
        if (recording) {
            m_stoppedAt.start();
            ShowRecordingLength();
            SetState(State::Stopped);
        } else {
            StartRecording();
        }
    } catch (...) {
        ScreenOperation(*this).LogFailure(Text(RecordFailurePrefix));
        UiNotifications::ShowErrorToast(AppText(RecordFailedKey));
        // Whatever was recorded before stays ready to be played and sent.
        SetState(m_recorder ? State::Stopped : State::Idle);
    }
}

void DictationViewModel::StopAudio()
{
    if (m_player)
        m_player->Stop();
    if (m_recorder)
        m_recorder->StopRecording();
    if (m_recordingTickTimer)
        m_recordingTickTimer->Dispose();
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
    // The recording it replaces was not sent and can no longer be: its file goes.
    if (m_recorder)
        m_recorder->DeleteRecording();
    m_recorder = std::move(recorder);
    m_send.NewItem();
    m_recordingTimer = std::move(timer);
    m_recordingTickTimer = StartTickTimer(m_recordingTimer);
    SetState(State::Recording);
}

void DictationViewModel::PlayRecording()
{
    if (!CanPlay())
        return;
    m_stoppedAt.invalidate();
    try {
        StopAudio();
        m_player = std::make_shared<XLibraryToolsIOS::AudioPlayer>();
        // The recording's length as its last tick measured it.
        m_playbackTimer = std::make_shared<RecordingTimer>(m_recordingTimer->Elapsed());
        m_playbackTickTimer = StartTickTimer(m_playbackTimer);
        // Playing before the start is handed on: a start that ends before the await (a fast
        // pool thread on a busy machine) resumes at once and must find this playback wanted.
        SetState(State::Playing);
        PlayInBackgroundAsync(m_player, m_recorder);
    } catch (...) {
        ScreenOperation(*this).LogFailure(Text(PlayFailurePrefix));
        PlaybackFailed();
    }
}

void DictationViewModel::PlaybackFailed()
{
    // Nothing plays: the time does not count, and the recording can be played again.
    if (m_playbackTickTimer)
        m_playbackTickTimer->Dispose();
    ShowRecordingLength();
    SetState(State::Stopped);
    UiNotifications::ShowErrorToast(AppText(PlayFailedKey));
}

void DictationViewModel::ShowRecordingLength()
{
    SetElapsedText(m_recordingTimer->ElapsedAsText());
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
        if (wanted)
            self->PlaybackFailed();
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
    m_stoppedAt.invalidate();
    const ScreenSend::Sending sending = m_send.Begin(m_record);
    // Unset when the send failed before its upload ended.
    std::optional<SendOutcome> outcome;
    try {
        StopAudio();
        const std::shared_ptr<XLibraryTools::IAudioRecorder> sent = m_recorder;
        std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> record = NewDictationRecord();
        const auto dataService = m_dataService;
        const TornelAppsDoctorWebApi::UploadProgress progress(*this, [this](double part) { SetSendProgress(part); });
        TornelAppsDoctorWebApi::SendResult<std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>> result;
        if (m_workItem)
            result = co_await dataService->UploadWorkItemAsync(std::move(record), progress);
        else
            result = co_await dataService->UploadWorkItemForRecordAsync(m_record, std::move(record), progress);
        // Told wherever the doctor is, also once the page is gone.
        outcome = ScreenSend::Report(result.outcome, sending, self && m_send.PageShown());
        if (!self)
            co_return;
        // Only the recording that went out is done with; the server has it, the device need not.
        if (*outcome == SendOutcome::Taken && m_recorder == sent) {
            m_recorder.reset();
            sent->DeleteRecording();
        }
    } catch (...) {
        operation.LogFailure();
        if (!outcome)
            ScreenSend::Report(SendOutcome::Failed, sending, self && m_send.PageShown());
    }
    if (!self)
        co_return;
    // A recording the server did not take can be played and sent again.
    if (m_recorder)
        ShowRecordingLength();
    else
        SetElapsedText(QStringLiteral(""));
    SetState(m_recorder ? State::Stopped : State::Idle);
    SetIsWorking(false);
    SetSendProgress(0.0);
    m_send.End(outcome.value_or(SendOutcome::Failed));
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
    // The display bound to ElapsedText lives on the UI thread. A tick that arrives there after
    // the recording or playback was stopped would overwrite what the stop showed.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            if (m_state == State::Recording || m_state == State::Playing)
                SetElapsedText(text);
        },
        Qt::QueuedConnection);
}

std::unique_ptr<Runtime::PoolTimer> DictationViewModel::StartTickTimer(std::shared_ptr<RecordingTimer> state)
{
    return std::make_unique<Runtime::PoolTimer>([this, state] { OnTimerTick(*state); }, TickDueTime, TickPeriod);
}

} // namespace QoAppMobile::iOS
