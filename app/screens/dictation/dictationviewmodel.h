// SPDX-License-Identifier: MIT
#pragma once

#include "app/referencechoice.h"
#include "app/screensend.h"
#include "app/screens/dictation/recordingtimer.h"
#include "core/applicationcontext.h"
#include "core/recordvariant.h"
#include "platform/mvvm/command.h"
#include "platform/mvvm/viewmodelbase.h"
#include "platform/runtime/decimal.h"
#include "platform/runtime/pooltimer.h"
#include "uitools/iaudioplayer.h"
#include "uitools/iaudiorecorder.h"
#include "webapi/icodelookupservice.h"
#include "webapi/ipatientdataservice.h"

#include <QElapsedTimer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <memory>

namespace QoAppMobile::iOS {

/// The dictation screen: records a voice dictation for a patient (or as the answer to a work
/// item), plays it back, tags it with a reference item and sends it to the server. Each
/// recording is a new file on the device; a one-second tick timer on pool threads shows the
/// running time of the recording or of its playback. A recording is removed from the device
/// once the server has taken it, or when a new one replaces it or the screen goes.
class DictationViewModel : public Mvvm::ViewModelBase
{
    Q_OBJECT
    Q_PROPERTY(QString RecordStateText READ RecordStateText WRITE SetRecordStateText NOTIFY RecordStateTextChanged)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> Record READ Record WRITE SetRecord NOTIFY RecordChanged)
    Q_PROPERTY(Mvvm::Command *PlayCommand READ PlayCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *RecordCommand READ RecordCommand CONSTANT)
    Q_PROPERTY(Mvvm::Command *SendCommand READ SendCommand CONSTANT)
    Q_PROPERTY(QoAppMobile::iOS::ReferenceChoice *References READ References CONSTANT)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag NOTIFY FlagChanged)
    Q_PROPERTY(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> WorkItem READ WorkItem WRITE SetWorkItem NOTIFY WorkItemChanged)
    Q_PROPERTY(QString ElapsedText READ ElapsedText WRITE SetElapsedText NOTIFY ElapsedTextChanged)
    Q_PROPERTY(bool IsWorking READ IsWorking WRITE SetIsWorking NOTIFY IsWorkingChanged)
    Q_PROPERTY(double ContentOpacity READ ContentOpacity WRITE SetContentOpacity NOTIFY ContentOpacityChanged)
    Q_PROPERTY(Runtime::Decimal ContextId READ ContextId WRITE SetContextId)
    Q_PROPERTY(QString StatusText READ StatusText WRITE SetStatusText NOTIFY StatusTextChanged)
    Q_PROPERTY(QString WorkItemText READ WorkItemText WRITE SetWorkItemText NOTIFY WorkItemTextChanged)
    Q_PROPERTY(bool IsRecording READ IsRecording NOTIFY StateChanged)
    Q_PROPERTY(double SendProgress READ SendProgress NOTIFY SendProgressChanged)

public:
    /// Where the screen stands; the commands' availability follows from it alone.
    enum class State {
        Constructed, ///< not shown yet: nothing available
        Idle,        ///< nothing to play or send: shown, or the recording was sent
        Recording,
        Stopped,     ///< a recording to play and send: stopped, or its send failed
        Playing,     ///< the recording's playback was started
        Sending,     ///< the recording is on its way: nothing available until it ends
    };
    Q_ENUM(State)

    /// First argument of the code lookup that preselects the reference item.
    static constexpr auto ReferenceLookupKey = "DI";
    /// The uploaded file's name: %1 the patient code, %2 the local time in DictationTimeFormat.
    static constexpr auto DictationFileNameFormat = "%1_%2.wav";
    static constexpr auto DictationTimeFormat = "yyyyMMddHHmmss";
    static constexpr auto DictationFileType = "dic";

    /// Resolves the main data service and the code-lookup service from the service locator.
    DictationViewModel();
    DictationViewModel(std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> dataService,
                       std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> codeLookupService);
    /// Stops the tick timers, so no tick outlives the view model, and removes the recording.
    ~DictationViewModel() override;

    const QString &RecordStateText() const { return m_recordStateText; }
    void SetRecordStateText(const QString &value);
    const std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> &Record() const { return m_record; }
    void SetRecord(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> value);
    Mvvm::Command *PlayCommand() const { return m_playCommand; }
    Mvvm::Command *RecordCommand() const { return m_recordCommand; }
    Mvvm::Command *SendCommand() const { return m_sendCommand; }
    ReferenceChoice *References() const { return m_references; }
    bool Flag() const { return m_flag; }
    void SetFlag(bool value);
    const std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> &WorkItem() const { return m_workItem; }
    void SetWorkItem(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> value);
    const QString &ElapsedText() const { return m_elapsedText; }
    void SetElapsedText(const QString &value);
    bool IsWorking() const { return m_isWorking; }
    /// Sets ContentOpacity (0.5 while working, else 1.0), then stores and notifies.
    void SetIsWorking(bool value);
    double ContentOpacity() const { return m_contentOpacity; }
    void SetContentOpacity(double value);
    Runtime::Decimal ContextId() const { return m_contextId; }
    void SetContextId(Runtime::Decimal value) { m_contextId = value; }
    const QString &StatusText() const { return m_statusText; }
    void SetStatusText(const QString &value);
    /// The part of the running send's recording that has gone out, 0 to 1; 0 while none runs.
    double SendProgress() const { return m_sendProgress; }
    const QString &WorkItemText() const { return m_workItemText; }
    void SetWorkItemText(const QString &value);

    State CurrentState() const { return m_state; }
    bool IsRecording() const { return m_state == State::Recording; }
    bool CanRecord() const;
    bool CanPlay() const { return m_state == State::Stopped; }
    bool CanSend() const { return m_state == State::Stopped || m_state == State::Playing; }

    /// The first time only: enables recording, takes the flag from the work item and loads
    /// the reference items.
    void OnAppearing() override;
    /// Stops the player and the recorder.
    void OnDisappearing() override;
    /// Keeps the page while the recording is being sent, and asks first after a send that was
    /// not taken (see ScreenSend).
    bool OnBackButtonPressed() override;

    /// Fills the reference items from the application context and preselects the one whose
    /// code the server names for this context.
    QCoro::Task<> LoadReferencesAsync();
    /// Starts a new recording, or stops the running one. A recorder that cannot be made
    /// keeps the earlier recording and shows the error toast. The second tap of a double tap
    /// that stopped a recording starts none.
    void ToggleRecording();
    /// Plays the recording on a pool thread, with a tick timer counting up to its length. A
    /// player that cannot start shows the error toast and leaves the recording stopped.
    void PlayRecording();
    /// Uploads the recording: for the patient, or as the answer to the work item. A
    /// recording the server did not take stays, ready to be played and sent again, with its
    /// length in view.
    QCoro::Task<> SendDictationAsync();
    /// The tick of both tick timers, on a pool thread: the running time of `state` reaches
    /// ElapsedText on the UI thread.
    void OnTimerTick(RecordingTimer &state);

Q_SIGNALS:
    void RecordStateTextChanged();
    void RecordChanged();
    void FlagChanged();
    void WorkItemChanged();
    void ElapsedTextChanged();
    void IsWorkingChanged();
    void ContentOpacityChanged();
    void StatusTextChanged();
    void WorkItemTextChanged();
    void StateChanged();
    void SendProgressChanged();

private:
    /// Enters `state`: the record button's and the status texts follow, and the controls ask
    /// RecordCommand, PlayCommand and SendCommand again.
    void SetState(State state);
    /// Stops whatever plays or records, and the tick timers counting for it.
    void StopAudio();
    void StartRecording();
    void PlaybackFailed();
    /// ElapsedText := the length of the kept recording, as its last tick measured it.
    void ShowRecordingLength();
    QCoro::Task<> PlayInBackgroundAsync(std::shared_ptr<XLibraryTools::IAudioPlayer> player,
                                        std::shared_ptr<XLibraryTools::IAudioRecorder> recorder);
    std::unique_ptr<Runtime::PoolTimer> StartTickTimer(std::shared_ptr<RecordingTimer> state);
    std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> NewDictationRecord() const;
    void SetSendProgress(double value);

    QString m_recordStateText;
    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> m_record;
    Mvvm::Command *m_playCommand = nullptr;
    Mvvm::Command *m_recordCommand = nullptr;
    Mvvm::Command *m_sendCommand = nullptr;
    ReferenceChoice *m_references = nullptr;
    bool m_flag = false;
    std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> m_workItem;
    QString m_elapsedText;
    bool m_isWorking = false;
    double m_contentOpacity = 0.0;
    Runtime::Decimal m_contextId;
    QString m_statusText;
    QString m_workItemText;
    double m_sendProgress = 0.0;

    std::shared_ptr<TornelAppsDoctorWebApi::IPatientDataService> m_dataService;
    std::shared_ptr<TornelAppsDoctorWebApi::ICodeLookupService> m_codeLookupService;
    // Shared with the playback running on a pool thread.
    std::shared_ptr<XLibraryTools::IAudioRecorder> m_recorder;
    std::shared_ptr<XLibraryTools::IAudioPlayer> m_player;
    std::unique_ptr<Runtime::PoolTimer> m_recordingTickTimer;
    std::unique_ptr<Runtime::PoolTimer> m_playbackTickTimer;
    // Shared with the tick timer that measures it.
    std::shared_ptr<RecordingTimer> m_recordingTimer = std::make_shared<RecordingTimer>();
    std::shared_ptr<RecordingTimer> m_playbackTimer = std::make_shared<RecordingTimer>();
    bool m_hasAppeared = false;
    State m_state = State::Constructed;
    ScreenSend m_send{*this};
    // Started by the tap that stopped the latest recording; play and send end it.
    QElapsedTimer m_stoppedAt;
};

} // namespace QoAppMobile::iOS
