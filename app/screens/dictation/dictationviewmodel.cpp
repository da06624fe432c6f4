// SPDX-License-Identifier: MIT
#include "app/screens/dictation/dictationviewmodel.h"

#include "app/apptext.h"
#include "app/referencechoice.h"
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
#include <QThreadPool>

using TornelAppsDoctorWebApi::FullTypeName;
using TornelAppsDoctorWebApi::WebApiLog;
using WebApis::ShareModels::ReferenceItem;

namespace QoAppMobile::iOS {

namespace {
constexpr auto IdleRecordStateText = "Record";
constexpr auto RecordingRecordStateText = "Stop";
constexpr auto IdleStatusText = "Ready";
constexpr auto RecordingStatusText = "\u25CF REC";
constexpr auto ReferencesUnavailableKey = "ReferencesUnavailable";
constexpr auto SentKey = "FileSent";
constexpr auto SendFailedKey = "SendFail";
constexpr auto PlayFailurePrefix = "Play: ";
constexpr auto RecordFailurePrefix = "Record: ";
constexpr std::chrono::milliseconds TickDueTime{0};
constexpr std::chrono::milliseconds TickPeriod{1000};

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

bool IsNullReference(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::NullReferenceException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Runs on a pool thread; nobody waits for it, so its failures end here.
void PlayInBackground(std::shared_ptr<XLibraryTools::IAudioPlayer> player,
                      std::shared_ptr<XLibraryTools::IAudioRecorder> recorder)
{
    try {
        player->PlayBytes(recorder->ReadRecording());
    } catch (...) {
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
    m_playCommand = new Mvvm::RelayCommand([this] { PlayRecording(); }, [this] { return m_canPlay; }, this);
    m_recordCommand = new Mvvm::RelayCommand([this] { ToggleRecording(); }, [this] { return m_canRecord; }, this);
    m_sendCommand = new Mvvm::RelayCommand([this] { SendDictationAsync(); }, [this] { return m_canSend; }, this);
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

void DictationViewModel::SetReferenceItems(ReferenceList value)
{
    m_referenceItems = std::move(value);
    OnPropertyChanged("ReferenceItems");
}

void DictationViewModel::SetSelectedReference(std::shared_ptr<ReferenceItem> value)
{
    m_selectedReference = std::move(value);
    OnPropertyChanged("SelectedReference");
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

QVariant DictationViewModel::ReferenceItemsValue() const
{
    return m_referenceItems ? QVariant(Core::VariantsOf(m_referenceItems)) : QVariant();
}

QVariant DictationViewModel::SelectedReferenceValue() const
{
    // No selection is QML's null, not a variant holding an empty pointer.
    return m_selectedReference ? QVariant::fromValue(m_selectedReference) : QVariant();
}

void DictationViewModel::SetSelectedReferenceValue(const QVariant &value)
{
    SetSelectedReference(Core::RecordFrom<ReferenceItem>(value));
}

void DictationViewModel::OnAppearing()
{
    if (m_hasAppeared)
        return;
    m_hasAppeared = true;
    // The record control asks the command when it is used, so no notification is needed.
    m_canRecord = true;
    SetStatusText(Text(IdleStatusText));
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
        LogError();
    }
}

QCoro::Task<> DictationViewModel::LoadReferencesAsync()
{
    const QPointer<DictationViewModel> self(this);
    SetReferenceItems(Core::ApplicationContext::Instance().ReferenceData());
    std::exception_ptr failure;
    try {
        SetIsWorking(true);
        const auto codeLookupService = m_codeLookupService;
        const QString code = co_await codeLookupService->LookupCodeAsync(QString::fromLatin1(ReferenceLookupKey), m_contextId);
        if (!self)
            co_return;
        SetSelectedReference(PreselectedReference(m_referenceItems, code));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(failure));
        if (IsNullReference(failure))
            UiNotifications::ShowErrorToast(AppText(ReferencesUnavailableKey));
    }
    SetIsWorking(false);
}

void DictationViewModel::ToggleRecording()
{
    try {
        m_canPlay = false;
        m_canSend = false;
        NotifyCommands();
        if (m_player) {
            m_player->Stop();
            if (m_playbackTickTimer)
                m_playbackTickTimer->Dispose();
        }
        if (m_isRecording) {
            if (!m_recorder)
                throw Runtime::NullReferenceException(QStringLiteral("There is no recorder."));
            m_recorder->StopRecording();
            SetRecordStateText(Text(IdleRecordStateText));
            SetStatusText(Text(IdleStatusText));
            if (m_recordingTickTimer)
                m_recordingTickTimer->Dispose();
            m_isRecording = false;
            m_canPlay = true;
            m_canSend = true;
            NotifyCommands();
        } else {
            m_isRecording = true;
            SetStatusText(Text(RecordingStatusText));
            // The previous recording's file stays on the device.
            m_recorder.reset();
            m_recorder = std::make_shared<XLibraryToolsIOS::AudioRecorder>();
            m_recordingTimer = std::make_shared<RecordingTimer>();
            m_recorder->StartRecording();
            m_recordingTimer->Start();
            SetRecordStateText(Text(RecordingRecordStateText));
            m_recordingTickTimer = StartTickTimer(m_recordingTimer);
        }
    } catch (...) {
        LogError(Text(RecordFailurePrefix));
    }
}

void DictationViewModel::PlayRecording()
{
    if (!m_recorder)
        return;
    try {
        m_recorder->StopRecording();
        if (m_player)
            m_player->Stop();
        SetRecordStateText(Text(IdleRecordStateText));
        m_recordingTickTimer.reset();
        m_playbackTickTimer.reset();
        m_player = std::make_shared<XLibraryToolsIOS::AudioPlayer>();
        m_canRecord = false;
        NotifyCommands();
        // The recording's length as its last tick measured it.
        m_playbackTimer = std::make_shared<RecordingTimer>(m_recordingTimer->Elapsed());
        m_playbackTickTimer = StartTickTimer(m_playbackTimer);
        QThreadPool::globalInstance()->start([player = m_player, recorder = m_recorder] {
            PlayInBackground(player, recorder);
        });
    } catch (...) {
        LogError(Text(PlayFailurePrefix));
    }
    m_canPlay = false;
    m_canRecord = true;
    m_canSend = true;
    NotifyCommands();
}

QCoro::Task<> DictationViewModel::SendDictationAsync()
{
    if (!m_recorder)
        co_return;
    const QPointer<DictationViewModel> self(this);
    SetIsWorking(true);
    bool sent = false;
    std::exception_ptr failure;
    try {
        m_canRecord = false;
        NotifyCommands();
        if (m_player)
            m_player->Stop();
        m_recorder->StopRecording();
        SetRecordStateText(Text(IdleRecordStateText));
        if (m_recordingTickTimer)
            m_recordingTickTimer->Dispose();
        if (m_playbackTickTimer)
            m_playbackTickTimer->Dispose();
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
            m_recorder.reset();
            sent = true;
            UiNotifications::ShowSuccessToast(AppText(SentKey));
        } else {
            UiNotifications::ShowErrorToast(AppText(SendFailedKey));
        }
        SetElapsedText(QStringLiteral(""));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        WebApiLog::LogError(FullTypeName(*this), Runtime::StackTraceOf(failure));
        UiNotifications::ShowWarningToast(AppText(SendFailedKey));
    }
    m_canRecord = true;
    // A recording the server did not take can be played and sent again.
    m_canPlay = !sent;
    m_canSend = !sent;
    NotifyCommands();
    SetIsWorking(false);
}

std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> DictationViewModel::NewDictationRecord() const
{
    if (!m_record)
        throw Runtime::NullReferenceException(QStringLiteral("The dictation has no patient record."));
    if (m_selectedReference && !m_selectedReference->Id)
        throw Runtime::InvalidOperationException(QStringLiteral("The selected reference item has no id."));
    const QDateTime now = QDateTime::currentDateTime();
    auto record = std::make_shared<TornelAppsDoctorWebApi::WorkItem>();
    // Read on the UI thread, whole, before the upload starts.
    record->Content = m_recorder->ReadRecordingForUpload();
    record->FileName = QString::fromLatin1(DictationFileNameFormat)
                           .arg(m_record->PatientCode, now.toString(QLatin1String(DictationTimeFormat)));
    record->FileType = QString::fromLatin1(DictationFileType);
    record->Date = now;
    record->ReferenceItemId = m_selectedReference ? *m_selectedReference->Id : -1;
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

void DictationViewModel::NotifyCommands()
{
    m_recordCommand->ChangeCanExecute();
    m_playCommand->ChangeCanExecute();
    m_sendCommand->ChangeCanExecute();
}

std::unique_ptr<Runtime::PoolTimer> DictationViewModel::StartTickTimer(std::shared_ptr<RecordingTimer> state)
{
    return std::make_unique<Runtime::PoolTimer>([this, state] { OnTimerTick(*state); }, TickDueTime, TickPeriod);
}

void DictationViewModel::LogError(const QString &prefix)
{
    WebApiLog::LogError(FullTypeName(*this), prefix + Runtime::StackTraceOf(std::current_exception()));
}

} // namespace QoAppMobile::iOS
