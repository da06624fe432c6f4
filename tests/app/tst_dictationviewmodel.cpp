// SPDX-License-Identifier: MIT
#include "app/apptext.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/dictation/recordingtimer.h"
#include "tests/app/dictationfixture.h"
#include "tests/app/recordingpagenavigation.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>

#include <functional>

using namespace QoAppMobile::iOS;
using TornelAppsDoctorWebApi::WorkItem;
using namespace std::chrono_literals;

using Step = std::function<void(DictationViewModel &, DictationFixture &)>;
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Hospital::RouteSwitch)

namespace {
const QRegularExpression Uploads(QStringLiteral(R"(^/api/patients/)"));

QString PatientSendPath(const TornelAppsDoctorWebApi::PatientRecord &patient, int referenceId, bool flag)
{
    return QStringLiteral("/api/patients/%1/dictation/%2/%3/%4/%5")
        .arg(patient.PatientId)
        .arg(patient.PrimaryNumber)
        .arg(patient.SecondaryNumber)
        .arg(referenceId)
        .arg(flag ? QStringLiteral("True") : QStringLiteral("False"));
}

// A send's toast names the patient (patient 1001 unless another name is given).
QString ForPatient(const char *key, const QString &name = QStringLiteral("MÜLLER Anna"))
{
    return name + QStringLiteral(": ") + AppText(key);
}

std::shared_ptr<WorkItem> AWorkItem(bool flag)
{
    auto item = std::make_shared<WorkItem>();
    item->Number2 = 502;
    item->Flag = flag;
    item->Text2 = QStringLiteral("Befund Röntgen");
    return item;
}

// The state steps of the screen, as the doctor takes them.
void Appear(DictationViewModel &vm, DictationFixture &)
{
    vm.OnAppearing();
    QTRY_VERIFY(!vm.IsWorking());
}
void StartRecording(DictationViewModel &vm, DictationFixture &)
{
    vm.RecordCommand()->Execute(QVariant());
    QTest::qWait(300);
}
void StopRecording(DictationViewModel &vm, DictationFixture &)
{
    vm.RecordCommand()->Execute(QVariant());
}
// The doctor pauses: the next tap is no second tap of a double tap.
void Pause(DictationViewModel &, DictationFixture &)
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
}
void Play(DictationViewModel &vm, DictationFixture &)
{
    vm.PlayCommand()->Execute(QVariant());
    // The player starts on a pool thread; it can be stopped once it plays.
    QTest::qWait(200);
}
void Send(DictationViewModel &vm, DictationFixture &)
{
    vm.SendCommand()->Execute(QVariant());
    QTRY_VERIFY(!vm.IsWorking());
}
void FailUploads(DictationViewModel &, DictationFixture &app)
{
    app.server.Switches().Set("/api/patients/", {.status = 500, .body = std::nullopt});
}
} // namespace

class TestDictationViewModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<DictationFixture> m_app;

    /// The text keys of the toasts shown so far, as (kind, message).
    QList<std::pair<int, QString>> Toasts() const
    {
        QList<std::pair<int, QString>> toasts;
        for (const auto &toast : m_app->toasts.toasts)
            toasts.append({toast.kind, toast.message});
        return toasts;
    }
    QStringList UploadPaths() const
    {
        QStringList paths;
        for (const auto &request : m_app->server.Journal().Requests()) {
            const QString path = QString::fromStdString(request.path);
            if (request.method == "POST" && path.contains(Uploads))
                paths.append(path);
        }
        return paths;
    }

    /// A view model for `patient` (and `workItem`) that has appeared and recorded once.
    std::unique_ptr<DictationViewModel> Recorded(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient,
                                                 std::shared_ptr<WorkItem> workItem = nullptr)
    {
        auto vm = m_app->NewViewModel();
        vm->SetRecord(std::move(patient));
        vm->SetWorkItem(std::move(workItem));
        Appear(*vm, *m_app);
        RecordFor(*vm, 300);
        return vm;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<DictationFixture>();
        QVERIFY(m_app->started);
    }
    void init() { m_app->Prepare(); }
    void cleanup() { TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(TornelAppsDoctorWebApi::HttpClient::DefaultInactivityTimeout); }
    void cleanupTestCase() { m_app.reset(); }

    void elapsedText_data()
    {
        QTest::addColumn<qint64>("limitMs"); // -1: a recording, without limit
        QTest::addColumn<qint64>("runningMs");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::newRow("recording of 75 s") << -1LL << 75000LL << "00:01:15" << 75000LL;
        QTest::newRow("fractions are cut") << -1LL << 75999LL << "00:01:15" << 75999LL;
        QTest::newRow("hours count modulo 24") << -1LL << (25 * 3600 + 61) * 1000LL << "01:01:01" << (25 * 3600 + 61) * 1000LL;
        QTest::newRow("playback under way") << 75000LL << 30500LL << "0:00:30/0:01:15" << 30500LL;
        QTest::newRow("playback at its end") << 75000LL << 75000LL << "0:01:15/0:01:15" << 75000LL;
        QTest::newRow("playback stops at its limit") << 75000LL << 90000LL << "0:01:15/0:01:15" << 75000LL;
    }
    void elapsedText()
    {
        QFETCH(qint64, limitMs);
        QFETCH(qint64, runningMs);
        QFETCH(QString, text);
        QFETCH(qint64, elapsedMs);
        RecordingTimer timer = limitMs < 0 ? RecordingTimer() : RecordingTimer(RecordingTimer::TimeSpan(limitMs));
        if (limitMs < 0)
            timer.Start();

        QCOMPARE(timer.GetElapsedText(timer.StartTime().addMSecs(runningMs)), text);
        QCOMPARE(timer.Elapsed().count(), elapsedMs);
    }

    void commandAvailabilityByState_data()
    {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("canRecord");
        QTest::addColumn<bool>("canPlay");
        QTest::addColumn<bool>("canSend");
        QTest::addColumn<bool>("isRecording");
        QTest::addColumn<DictationViewModel::State>("state");
        using enum DictationViewModel::State;
        const Step appear = Appear, start = StartRecording, stop = StopRecording, play = Play, send = Send,
                   fail = FailUploads;
        QTest::newRow("constructed") << QList<Step>{} << false << false << false << false << Constructed;
        QTest::newRow("after first appearing") << QList<Step>{appear} << true << false << false << false << Idle;
        QTest::newRow("recording") << QList<Step>{appear, start} << true << false << false << true << Recording;
        QTest::newRow("recording stopped") << QList<Step>{appear, start, stop} << true << true << true << false << Stopped;
        QTest::newRow("playback started") << QList<Step>{appear, start, stop, play} << true << false << true << false
                                          << Playing;
        QTest::newRow("sent") << QList<Step>{appear, start, stop, play, send} << true << false << false << false << Idle;
        // A recording the server did not take stays ready to be played and sent again.
        QTest::newRow("send failed") << QList<Step>{appear, start, stop, fail, send} << true << true << true << false
                                     << Stopped;
        QTest::newRow("recording again after a send") << QList<Step>{appear, start, stop, send, start} << true << false
                                                      << false << true << Recording;
    }
    void commandAvailabilityByState()
    {
        QFETCH(QList<Step>, steps);
        QFETCH(bool, canRecord);
        QFETCH(bool, canPlay);
        QFETCH(bool, canSend);
        QFETCH(bool, isRecording);
        QFETCH(DictationViewModel::State, state);
        auto vm = m_app->NewViewModel();
        const QString idleState = vm->RecordStateText();
        vm->SetRecord(m_app->Patient());

        for (const Step &step : steps)
            step(*vm, *m_app);

        QCOMPARE(vm->CurrentState(), state);
        QCOMPARE(vm->RecordCommand()->CanExecute(QVariant()), canRecord);
        QCOMPARE(vm->PlayCommand()->CanExecute(QVariant()), canPlay);
        QCOMPARE(vm->SendCommand()->CanExecute(QVariant()), canSend);
        QCOMPARE(vm->RecordStateText() != idleState, isRecording);
        QCOMPARE(vm->IsRecording(), isRecording);
    }

    // A doctor in a hurry taps again while the upload runs, on a slow ward network. The taps
    // reach the view model even if a control let them through.
    void tapsDuringTheUploadRunNothing_data()
    {
        QTest::addColumn<bool>("forWorkItem");
        QTest::addColumn<QString>("tapped");
        QTest::newRow("Send again, for the patient") << false << "Send";
        QTest::newRow("Send again, for a work item") << true << "Send";
        QTest::newRow("Play") << false << "Play";
        QTest::newRow("Record") << false << "Record";
    }
    void tapsDuringTheUploadRunNothing()
    {
        QFETCH(bool, forWorkItem);
        QFETCH(QString, tapped);
        auto vm = Recorded(m_app->Patient(), forWorkItem ? AWorkItem(false) : nullptr);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        m_app->server.Switches().Set("/api/patients/", {.delay = 800ms});
        Mvvm::Command *command = tapped == "Send" ? vm->SendCommand()
            : tapped == "Play"                    ? vm->PlayCommand()
                                                  : vm->RecordCommand();

        vm->SendCommand()->Execute(QVariant());
        QTest::qWait(50);
        command->Execute(QVariant());

        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Sending);
        QVERIFY(!vm->RecordCommand()->CanExecute(QVariant()));
        QVERIFY(!vm->PlayCommand()->CanExecute(QVariant()));
        QVERIFY(!vm->SendCommand()->CanExecute(QVariant()));
        QTest::qWait(300);
        command->Execute(QVariant());
        QTRY_VERIFY(!vm->IsWorking());
        QCOMPARE(UploadPaths().size(), 1);
        QCOMPARE(m_app->server.Uploads().ReceivedParts().size(), size_t(1));
        QCOMPARE(m_app->StoredUpload(), recording);
        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{SuccessToast, ForPatient("FileSent")}}));
        QVERIFY(m_app->RecordingFiles().isEmpty());
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Idle);

        // The next recording is the screen's own, and it goes out as well.
        m_app->server.Switches().Clear();
        RecordFor(*vm, 300);
        QCOMPARE(m_app->RecordingFiles().size(), 1);
        const QByteArray next = m_app->RecordingBytes(m_app->RecordingFiles().first());
        Send(*vm, *m_app);
        QCOMPARE(UploadPaths().size(), 2);
        QCOMPARE(m_app->StoredUpload(), next);
        QVERIFY(m_app->ErrorEntries().isEmpty());
    }

    // The capture device busy or refused: the recorder cannot be made.
    void recorderThatCannotBeMadeKeepsTheRecording_data()
    {
        QTest::addColumn<QList<Step>>("before");
        QTest::addColumn<DictationViewModel::State>("stateAfter");
        const Step start = StartRecording, stop = StopRecording, play = Play, pause = Pause;
        QTest::newRow("nothing recorded yet") << QList<Step>{} << DictationViewModel::State::Idle;
        QTest::newRow("after a recording") << QList<Step>{start, stop, pause} << DictationViewModel::State::Stopped;
        QTest::newRow("during its playback") << QList<Step>{start, stop, play} << DictationViewModel::State::Stopped;
    }
    void recorderThatCannotBeMadeKeepsTheRecording()
    {
        QFETCH(QList<Step>, before);
        QFETCH(DictationViewModel::State, stateAfter);
        const bool recorded = stateAfter == DictationViewModel::State::Stopped;
        auto vm = m_app->NewViewModel();
        vm->SetRecord(m_app->Patient());
        Appear(*vm, *m_app);
        for (const Step &step : before)
            step(*vm, *m_app);
        const QStringList files = m_app->RecordingFiles();
        const QByteArray kept = recorded ? m_app->RecordingBytes(files.first()) : QByteArray();
        const QString device = qEnvironmentVariable("TORNEL_CAPTURE_DEVICE");
        qputenv("TORNEL_CAPTURE_DEVICE", "tst_no_such_device");

        vm->RecordCommand()->Execute(QVariant());
        qputenv("TORNEL_CAPTURE_DEVICE", device.toLocal8Bit());

        QCOMPARE(vm->CurrentState(), stateAfter);
        QVERIFY(!vm->IsRecording());
        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{2, AppText("RecordFail")}}));
        QCOMPARE(m_app->ErrorEntries().size(), 1);
        QVERIFY(m_app->ErrorEntries().first().startsWith(QLatin1String("Record: ")));
        QCOMPARE(m_app->RecordingFiles(), files);
        QVERIFY(vm->RecordCommand()->CanExecute(QVariant()));
        QCOMPARE(vm->PlayCommand()->CanExecute(QVariant()), recorded);
        QCOMPARE(vm->SendCommand()->CanExecute(QVariant()), recorded);
        if (recorded) {
            Send(*vm, *m_app);
            QCOMPARE(m_app->StoredUpload(), kept);
        }

        // With the device back, recording works as before.
        RecordFor(*vm, 300);
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
        QCOMPARE(m_app->RecordingFiles().size(), 1);
    }

    // The player starts on a pool thread after Play returns; it may not have started yet, or
    // its start may have failed (a recording that cannot be read). Either way Send delivers.
    void sendAfterPlayDelivers_data()
    {
        QTest::addColumn<bool>("playbackFails");
        QTest::newRow("at once after Play") << false;
        QTest::newRow("after a failed playback") << true;
    }
    void sendAfterPlayDelivers()
    {
        QFETCH(bool, playbackFails);
        auto vm = Recorded(m_app->Patient());
        const QString file = QDir(m_app->RecordingFolder()).filePath(m_app->RecordingFiles().first());
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        if (playbackFails)
            QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));

        const QString length = vm->ElapsedText();
        vm->PlayCommand()->Execute(QVariant());
        QList<std::pair<int, QString>> toasts;
        if (playbackFails) {
            // Told at once, and back to the stopped recording: nothing counts as if it played.
            toasts.append({ErrorToast, AppText("PlayFail")});
            QTRY_COMPARE(Toasts(), toasts);
            QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
            QCOMPARE(vm->ElapsedText(), length);
            QVERIFY(vm->PlayCommand()->CanExecute(QVariant()));
            QCOMPARE(m_app->ErrorEntries().size(), 1);
            QVERIFY(m_app->ErrorEntries().first().startsWith(QLatin1String("Play: ")));
            QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        }
        vm->SendCommand()->Execute(QVariant());
        QTRY_VERIFY(!vm->IsWorking());

        toasts.append({SuccessToast, ForPatient("FileSent")});
        QCOMPARE(Toasts(), toasts);
        QCOMPARE(m_app->StoredUpload(), recording);
        QCOMPARE(m_app->ErrorEntries().size(), playbackFails ? 1 : 0);
        vm->RecordCommand()->Execute(QVariant());
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Recording);
        vm->RecordCommand()->Execute(QVariant());
    }

    void appearingWorksOnce()
    {
        auto vm = m_app->NewViewModel();
        vm->SetRecord(m_app->Patient());
        vm->SetWorkItem(AWorkItem(true));
        Appear(*vm, *m_app);
        QVERIFY(vm->Flag());
        QVERIFY(!vm->StatusText().isEmpty());
        QVERIFY(vm->References()->SelectedReference());
        vm->SetFlag(false);
        vm->SetStatusText(QStringLiteral("changed"));
        vm->References()->SetSelectedReference(nullptr);

        vm->OnAppearing();
        QTest::qWait(200);

        QVERIFY(!vm->Flag());
        QCOMPARE(vm->StatusText(), QStringLiteral("changed"));
        QVERIFY(!vm->References()->SelectedReference());
        int lookups = 0;
        for (const auto &request : m_app->server.Journal().Requests())
            lookups += QString::fromStdString(request.path).startsWith(QLatin1String("/api/codes/"));
        QCOMPARE(lookups, 1);
    }

    void referencePreselection_data()
    {
        QTest::addColumn<QString>("lookupReply"); // JSON; empty: the server's own code for the key
        QTest::addColumn<bool>("listLoaded");
        QTest::addColumn<int>("selectedId");      // -1: nothing selected
        QTest::addColumn<QString>("errorToast");  // text key; empty: no toast
        QTest::newRow("code of the server") << QString() << true << 1 << QString();
        QTest::newRow("another code") << "\"OPB\"" << true << 3 << QString();
        QTest::newRow("no code") << "null" << true << 1 << QString();
        QTest::newRow("empty code") << "\"\"" << true << 1 << QString();
        QTest::newRow("code of no item") << "\"XYZ\"" << true << -1 << QString();
        QTest::newRow("no reference list") << QString() << false << -1 << "ReferencesUnavailable";
    }
    void referencePreselection()
    {
        QFETCH(QString, lookupReply);
        QFETCH(bool, listLoaded);
        QFETCH(int, selectedId);
        QFETCH(QString, errorToast);
        if (!lookupReply.isEmpty())
            m_app->server.Switches().Set("/api/codes/", {.body = lookupReply.toStdString()});
        if (!listLoaded)
            QoAppMobile::Core::ApplicationContext::Instance().SetReferenceData(std::nullopt);
        const auto patient = m_app->Patient();
        auto vm = m_app->NewViewModel();
        vm->SetRecord(patient);
        vm->SetContextId(7);

        Appear(*vm, *m_app);

        QCOMPARE(vm->References()->SelectedReference() ? *vm->References()->SelectedReference()->Id : -1, selectedId);
        QList<std::pair<int, QString>> toasts;
        if (!errorToast.isEmpty())
            toasts.append({2, AppText(errorToast.toLatin1())});
        QCOMPARE(Toasts(), toasts);
        QCOMPARE(m_app->ErrorEntries().size(), errorToast.isEmpty() ? 0 : 1);

        // What is selected is what the upload carries.
        RecordFor(*vm, 300);
        Send(*vm, *m_app);
        QCOMPARE(UploadPaths(), QStringList{PatientSendPath(*patient, selectedId, false)});
    }

    void recordDuringPlaybackStartsNewFile()
    {
        auto vm = Recorded(m_app->Patient());
        QCOMPARE(m_app->RecordingFiles().size(), 1);
        const QString first = m_app->RecordingFiles().first();
        vm->PlayCommand()->Execute(QVariant());
        QTRY_VERIFY(vm->ElapsedText().contains(QLatin1Char('/')));

        vm->RecordCommand()->Execute(QVariant());

        // The unsent recording it replaces can never be sent: its file goes.
        QCOMPARE(m_app->RecordingFiles().size(), 1);
        QVERIFY(m_app->RecordingFiles().first() != first);
        QVERIFY(!vm->PlayCommand()->CanExecute(QVariant()));
        QVERIFY(!vm->SendCommand()->CanExecute(QVariant()));
        // The playback's tick timer is gone: the running time is the new recording's.
        QTRY_VERIFY(!vm->ElapsedText().contains(QLatin1Char('/')));
        QTRY_COMPARE(vm->ElapsedText(), QStringLiteral("00:00:01"));
        QVERIFY(m_app->ErrorEntries().isEmpty());
    }

    void sendCallsItsOwnUploadWithTheRecord_data()
    {
        QTest::addColumn<bool>("forWorkItem");
        QTest::newRow("for the patient") << false;
        QTest::newRow("as a work item's answer") << true;
    }
    void sendCallsItsOwnUploadWithTheRecord()
    {
        QFETCH(bool, forWorkItem);
        const auto patient = m_app->Patient();
        const auto workItem = forWorkItem ? AWorkItem(true) : nullptr;
        auto vm = Recorded(patient, workItem);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        QVERIFY(recording.size() > 44 + 44100);
        const QDateTime before = QDateTime::currentDateTime();

        Send(*vm, *m_app);

        const auto &record = m_app->dataService->record;
        QVERIFY(record);
        QCOMPARE(m_app->dataService->uploads,
                 QStringList{forWorkItem ? QStringLiteral("UploadWorkItem") : QStringLiteral("UploadWorkItemForRecord")});
        if (!forWorkItem)
            QCOMPARE(m_app->dataService->patient, patient);
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^P-0001_\d{14}\.wav$)")).match(record->FileName).hasMatch(),
                 qPrintable(record->FileName));
        QCOMPARE(record->FileType, QStringLiteral("dic"));
        QVERIFY(record->Date && *record->Date >= before.addSecs(-1) && *record->Date <= QDateTime::currentDateTime());
        QCOMPARE(record->FileName.mid(7, 14), record->Date->toString(QStringLiteral("yyyyMMddHHmmss")));
        QCOMPARE(record->ReferenceItemId, 1);
        QCOMPARE(record->Flag, forWorkItem);
        QCOMPARE(record->PatientCode, forWorkItem ? QString() : QStringLiteral("P-0001"));
        QCOMPARE(record->Number2, forWorkItem ? 502 : 0);
        QCOMPARE(record->Content, recording);

        // What reached the server: the URL of the one upload, the part's file name and bytes.
        QCOMPARE(UploadPaths(), QStringList{forWorkItem ? QStringLiteral("/api/patients/workitem/502/1/True")
                                                        : PatientSendPath(*patient, 1, false)});
        const auto parts = m_app->server.Uploads().ReceivedParts();
        QCOMPARE(parts.size(), size_t(1));
        QCOMPARE(QString::fromStdString(parts.front().fileName), record->FileName);
        QCOMPARE(m_app->StoredUpload(), recording);

        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{SuccessToast, ForPatient("FileSent")}}));
        QCOMPARE(vm->ElapsedText(), QString(""));
        QVERIFY(!vm->PlayCommand()->CanExecute(QVariant()));
        // The server has it; the device need not.
        QVERIFY(m_app->RecordingFiles().isEmpty());
    }

    void failedSendKeepsTheRecording_data()
    {
        QTest::addColumn<Step>("breakSend");
        QTest::addColumn<Step>("mendSend");
        QTest::newRow("server answers 500")
            << Step(FailUploads) << Step([](auto &, auto &app) { app.server.Switches().Clear(); });
        QTest::newRow("server unreachable")
            << Step([](auto &, auto &app) { app.StopServer(); })
            << Step([](auto &, auto &app) { QVERIFY(app.StartServerAgain()); });
        // Fails before its upload: the same failure, the same kind of toast.
        QTest::newRow("reference item without id")
            << Step([](DictationViewModel &vm, auto &) {
                   vm.References()->SetSelectedReference(std::make_shared<WebApis::ShareModels::ReferenceItem>());
               })
            << Step([](DictationViewModel &vm, auto &) { vm.References()->SetSelectedReference(nullptr); });
    }
    void failedSendKeepsTheRecording()
    {
        QFETCH(Step, breakSend);
        QFETCH(Step, mendSend);
        auto vm = Recorded(m_app->Patient());
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        breakSend(*vm, *m_app);

        Send(*vm, *m_app);

        QVERIFY(m_app->server.Uploads().ReceivedParts().empty());
        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{ErrorToast, ForPatient("SendFail")}}));
        QVERIFY(vm->RecordCommand()->CanExecute(QVariant()));
        QVERIFY(vm->PlayCommand()->CanExecute(QVariant()));
        QVERIFY(vm->SendCommand()->CanExecute(QVariant()));

        mendSend(*vm, *m_app);
        Send(*vm, *m_app);

        QCOMPARE(m_app->toasts.toasts.size(), 2);
        QCOMPARE(m_app->toasts.toasts.last().kind, 1);
        QCOMPARE(m_app->StoredUpload(), recording);
        QVERIFY(m_app->RecordingFiles().isEmpty());
    }

    // The doctor sends and leaves at once (Back, Escape): the page stays until the send has
    // ended, which is told exactly once. Only a recording the server took lets the page go,
    // and its file with it; any other end keeps the doctor with the recording, its length in view.
    // What Back then asks, and what the page says when it drops the recording, tell whether the
    // server may have it: "not sent" would have the doctor record it again.
    void leavingDuringTheSendWaitsForIt_data()
    {
        QTest::addColumn<Step>("reply");
        QTest::addColumn<int>("toastKind");
        QTest::addColumn<QString>("toastText");
        QTest::addColumn<bool>("serverHasIt");
        QTest::addColumn<QString>("backAsks");
        QTest::addColumn<QString>("droppedText");
        QTest::newRow("server takes it slowly")
            << Step([](auto &, auto &app) { app.server.Switches().Set("/api/patients/", {.delay = 800ms}); })
            << SuccessToast << ForPatient("FileSent") << true << QString() << QString();
        QTest::newRow("server answers 500 slowly")
            << Step([](auto &, auto &app) { app.server.Switches().Set("/api/patients/", {.delay = 800ms, .status = 500}); })
            << ErrorToast << ForPatient("SendFail") << false << ForPatient("BackDiscards") << ForPatient("SendDropped");
        // The whole body went out; the reply never came, though the server goes on to store it.
        QTest::newRow("reply stalls after the whole body")
            << Step([](auto &, auto &app) {
                   TornelAppsDoctorWebApi::HttpClient::SetInactivityTimeout(1000ms);
                   app.StallRoute("/api/patients/");
               })
            << WarningToast << ForPatient("SendUnconfirmed") << true << ForPatient("BackDiscardsUnconfirmed")
            << ForPatient("UnconfirmedDropped");
        QTest::newRow("answer lost after the server stored it")
            << Step([](auto &, auto &app) {
                   app.server.Switches().Set("/api/patients/", {.dropConnection = true, .afterRoute = true});
               })
            << WarningToast << ForPatient("SendUnconfirmed") << true << ForPatient("BackDiscardsUnconfirmed")
            << ForPatient("UnconfirmedDropped");
        QTest::newRow("stored, the answer names nothing stored")
            << Step([](auto &, auto &app) {
                   app.server.Switches().Set("/api/patients/", {.rawReply = "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n[]",
                                                                .afterRoute = true});
               })
            << WarningToast << ForPatient("SendUnconfirmed") << true << ForPatient("BackDiscardsUnconfirmed")
            << ForPatient("UnconfirmedDropped");
    }
    void leavingDuringTheSendWaitsForIt()
    {
        QFETCH(Step, reply);
        QFETCH(int, toastKind);
        QFETCH(QString, toastText);
        QFETCH(bool, serverHasIt);
        QFETCH(QString, backAsks);
        QFETCH(QString, droppedText);
        auto vm = Recorded(m_app->Patient());
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        vm->SetNavigation(navigation);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        const QString length = vm->ElapsedText();
        reply(*vm, *m_app);

        vm->SendCommand()->Execute(QVariant());
        QVERIFY(vm->OnBackButtonPressed());

        QTRY_COMPARE(Toasts(), (QList<std::pair<int, QString>>{{toastKind, toastText}}));
        const bool taken = toastKind == SuccessToast;
        if (taken) {
            QTRY_COMPARE(navigation->removals, 1);
            QVERIFY(m_app->RecordingFiles().isEmpty());
        } else {
            QTRY_VERIFY(!vm->IsWorking());
            QCOMPARE(navigation->removals, 0);
            QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
            QVERIFY(vm->PlayCommand()->CanExecute(QVariant()));
            QVERIFY(vm->SendCommand()->CanExecute(QVariant()));
            QCOMPARE(vm->ElapsedText(), length);
            QCOMPARE(m_app->RecordingBytes(m_app->RecordingFiles().first()), recording);
            // The Back asked during the send is no answer to how it ended: the next one asks.
            QVERIFY(vm->OnBackButtonPressed());
            QCOMPARE(Toasts().last(), (std::pair<int, QString>{WarningToast, backAsks}));
            QVERIFY(!vm->OnBackButtonPressed());
        }
        m_app->server.Switches().Clear();
        if (serverHasIt)
            QTRY_COMPARE(m_app->StoredUpload(), recording);
        else
            QVERIFY(m_app->server.Uploads().ReceivedParts().empty());

        // The page drops a recording it kept when it goes, and says so.
        vm.reset();
        QVERIFY(m_app->RecordingFiles().isEmpty());
        if (taken)
            QCOMPARE(m_app->toasts.toasts.size(), 1);
        else
            QCOMPARE(Toasts().last(), (std::pair<int, QString>{WarningToast, droppedText}));
    }

    // A send that fails at once (the server down, or answering 500 straight away) has ended
    // before the doctor's next tap: Back is no knowing choice to drop the recording. The page
    // holds input for a moment after the end, and the first Back then asks; the recording
    // goes only with a second Back, and the page says so. Sending again or recording anew
    // answers the question too.
    void backAfterAFailedSendAsksFirst_data()
    {
        QTest::addColumn<Step>("breakSend");
        QTest::addColumn<Step>("mendSend");
        QTest::addColumn<QString>("then");
        const Step refuse = [](auto &, auto &app) { app.StopServer(); };
        const Step serveAgain = [](auto &, auto &app) { QVERIFY(app.StartServerAgain()); };
        const Step fail = FailUploads;
        const Step mend = [](auto &, auto &app) { app.server.Switches().Clear(); };
        for (const QString then : {"Back again", "Send again", "record anew"}) {
            QTest::addRow("refused connection, %s", qPrintable(then)) << refuse << serveAgain << then;
            QTest::addRow("immediate 500, %s", qPrintable(then)) << fail << mend << then;
        }
    }
    void backAfterAFailedSendAsksFirst()
    {
        QFETCH(Step, breakSend);
        QFETCH(Step, mendSend);
        QFETCH(QString, then);
        auto vm = Recorded(m_app->Patient());
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        vm->SetNavigation(navigation);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        breakSend(*vm, *m_app);

        vm->SendCommand()->Execute(QVariant());
        QTRY_COMPARE(navigation->inputHolds, 1);

        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{ErrorToast, ForPatient("SendFail")}}));
        QVERIFY(vm->OnBackButtonPressed());
        QCOMPARE(Toasts().last(), (std::pair<int, QString>{WarningToast, ForPatient("BackDiscards")}));
        // The question holds taps and keys too: the second tap of a double tap is no answer.
        QCOMPARE(navigation->inputHolds, 2);
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
        QCOMPARE(m_app->RecordingBytes(m_app->RecordingFiles().first()), recording);
        mendSend(*vm, *m_app);

        if (then == "Back again") {
            QVERIFY(!vm->OnBackButtonPressed());
            vm.reset();
            QCOMPARE(Toasts().size(), 3);
            QCOMPARE(Toasts().last(), (std::pair<int, QString>{WarningToast, ForPatient("SendDropped")}));
        } else {
            if (then == "Send again") {
                Send(*vm, *m_app);
                QCOMPARE(Toasts().last(), (std::pair<int, QString>{SuccessToast, ForPatient("FileSent")}));
                QCOMPARE(m_app->StoredUpload(), recording);
            } else {
                RecordFor(*vm, 300);
                QCOMPARE(m_app->RecordingFiles().size(), 1);
            }
            // Nothing is left that failed: Back leaves at once, as the doctor's own choice.
            const qsizetype told = Toasts().size();
            QVERIFY(!vm->OnBackButtonPressed());
            vm.reset();
            QCOMPARE(Toasts().size(), told);
        }
        QVERIFY(m_app->RecordingFiles().isEmpty());
        QCOMPARE(navigation->removals, 0);
    }

    // The stack goes to the login page (a read on the page below found the sign-in ended)
    // while the recording is on its way. The view model stays until the send has ended, its
    // file with it; the one toast says how it ended and, unless the server has it, that the
    // recording is gone: never "try again". A late refusal of the sign-in the recording went
    // out with never ends a sign-in made since.
    void pageDroppedDuringTheSend_data()
    {
        QTest::addColumn<Hospital::RouteSwitch>("reply");
        QTest::addColumn<Step>("meanwhile");
        QTest::addColumn<int>("toastKind");
        QTest::addColumn<QString>("toastText");
        QTest::addColumn<bool>("signedInAfter");
        const Step nothing = [](auto &, auto &) {};
        const Step signOut = [](auto &, auto &app) { app.session->Logout(); };
        const Step signInAgain = [](auto &, auto &app) {
            app.session->Logout();
            QCOMPARE(app.SignIn(), 0);
        };
        QTest::newRow("server takes it") << Hospital::RouteSwitch{.delay = 800ms} << nothing << SuccessToast
                                         << ForPatient("FileSent") << true;
        QTest::newRow("server answers 500") << Hospital::RouteSwitch{.delay = 800ms, .status = 500} << nothing
                                            << ErrorToast << ForPatient("SendDropped") << true;
        QTest::newRow("its sign-in refused, still the current one")
            << Hospital::RouteSwitch{.delay = 800ms, .status = 401} << nothing << ErrorToast
            << ForPatient("SendDropped") << false;
        QTest::newRow("its sign-in refused after the app signed out")
            << Hospital::RouteSwitch{.delay = 800ms, .status = 401} << signOut << ErrorToast
            << ForPatient("SendDropped") << false;
        QTest::newRow("its sign-in refused, signed in again meanwhile")
            << Hospital::RouteSwitch{.delay = 800ms, .status = 401} << signInAgain << ErrorToast
            << ForPatient("SendDropped") << true;
    }
    void pageDroppedDuringTheSend()
    {
        QFETCH(Hospital::RouteSwitch, reply);
        QFETCH(Step, meanwhile);
        QFETCH(int, toastKind);
        QFETCH(QString, toastText);
        QFETCH(bool, signedInAfter);
        auto vm = Recorded(m_app->Patient());
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        vm->SetNavigation(navigation);
        m_app->server.Switches().Set("/api/patients/", reply);

        vm->SendCommand()->Execute(QVariant());
        QCoro::waitFor(navigation->PopToRootAsync(true));
        meanwhile(*vm, *m_app);
        const quint64 signInMeanwhile = m_app->session->SignInId();

        QTRY_VERIFY(!vm->IsWorking());
        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{toastKind, toastText}}));
        QCOMPARE(m_app->session->IsAuthenticated(), signedInAfter);
        if (signedInAfter)
            QCOMPARE(m_app->session->SignInId(), signInMeanwhile);
        // Nothing is shown over a page that is gone.
        QCOMPARE(navigation->pushes, 0);
        QCOMPARE(navigation->removals, 0);

        vm.reset();
        QVERIFY(m_app->RecordingFiles().isEmpty());
        QCOMPARE(Toasts().size(), 1);
    }

    // The doctor leaves a page whose send runs (the stack goes to the login page and drops it)
    // and sends from a new page. The server stores the first recording and its answer is lost;
    // while the server is asked whether the sign-in still holds, the second is on its way. Each
    // send tells its own end: the first that the server may have it, the second that it was sent.
    void twoSendsAtOnceEachTellTheirOwnEnd()
    {
        auto dropped = Recorded(m_app->Patient(1001));
        const auto navigation = std::make_shared<RecordingPageNavigation>();
        dropped->SetNavigation(navigation);
        auto next = Recorded(m_app->Patient(1002));
        const QByteArray nextRecording = m_app->RecordingBytes(m_app->RecordingFiles().last());
        auto &switches = m_app->server.Switches();
        switches.Set("/api/patients/1001/", {.dropConnection = true, .afterRoute = true});
        switches.Set("/api/users/current", {.delay = 600ms});
        switches.Set("/api/patients/1002/", {.delay = 1500ms});

        dropped->SendCommand()->Execute(QVariant());
        QCoro::waitFor(navigation->PopToRootAsync(true));
        QTRY_COMPARE(int(m_app->server.Uploads().ReceivedParts().size()), 1);
        next->SendCommand()->Execute(QVariant());

        QTRY_VERIFY(!dropped->IsWorking());
        QTRY_VERIFY(!next->IsWorking());
        // Each told once; the order is the server's.
        QCOMPARE(Toasts().size(), 2);
        QVERIFY(Toasts().contains({WarningToast, ForPatient("UnconfirmedDropped")}));
        QVERIFY(Toasts().contains({SuccessToast, ForPatient("FileSent", QStringLiteral("ØDEGAARD Sigrid"))}));
        QCOMPARE(int(m_app->server.Uploads().ReceivedParts().size()), 2);
        QCOMPARE(m_app->StoredUpload(), nextRecording);
        QVERIFY(m_app->session->IsAuthenticated());
        QVERIFY(!next->SendCommand()->CanExecute(QVariant()));
        // The dropped page goes with its recording, whose end was told already.
        dropped.reset();
        QCOMPARE(Toasts().size(), 2);
    }

    // The sign-in ended before the send (the server restarted, the token expired) or the app
    // signed out meanwhile: the doctor is told so, keeps the recording, and once signed in
    // again sends the same bytes, stored once.
    void sendRefusedForTheSignInKeepsTheRecording_data()
    {
        QTest::addColumn<Step>("endSignIn");
        QTest::addColumn<int>("refusedRequests");
        QTest::newRow("server ended the sign-ins") << Step([](auto &, auto &app) { app.EndSignIns(); }) << 1;
        QTest::newRow("signed out meanwhile") << Step([](auto &, auto &app) { app.session->Logout(); }) << 0;
    }
    void sendRefusedForTheSignInKeepsTheRecording()
    {
        QFETCH(Step, endSignIn);
        QFETCH(int, refusedRequests);
        auto vm = Recorded(m_app->Patient());
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        endSignIn(*vm, *m_app);

        Send(*vm, *m_app);

        QCOMPARE(Toasts(), (QList<std::pair<int, QString>>{{ErrorToast, ForPatient("SignInExpired")}}));
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(UploadPaths().size(), refusedRequests);
        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
        QCOMPARE(m_app->RecordingBytes(m_app->RecordingFiles().first()), recording);

        QCOMPARE(m_app->SignIn(), 0);
        Send(*vm, *m_app);

        QCOMPARE(Toasts().last(), (std::pair<int, QString>{SuccessToast, ForPatient("FileSent")}));
        QCOMPARE(UploadPaths().size(), refusedRequests + 1);
        QCOMPARE(m_app->server.Uploads().ReceivedParts().size(), size_t(1));
        QCOMPARE(m_app->StoredUpload(), recording);
    }

    // The record button is one toggle: a double tap on Stop stops, and its second tap does not
    // start a recording over the one just made.
    void doubleTapOnStopKeepsTheRecording()
    {
        QStyleHints *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        // Far above the gap between the taps, so that a loaded machine's late timer stays inside it.
        hints->setMouseDoubleClickInterval(2000);
        auto vm = m_app->NewViewModel();
        vm->SetRecord(m_app->Patient());
        Appear(*vm, *m_app);
        vm->RecordCommand()->Execute(QVariant());
        QTest::qWait(300);

        vm->RecordCommand()->Execute(QVariant());
        QTest::qWait(150);
        vm->RecordCommand()->Execute(QVariant());

        QCOMPARE(vm->CurrentState(), DictationViewModel::State::Stopped);
        QCOMPARE(m_app->RecordingFiles().size(), 1);
        const QByteArray recording = m_app->RecordingBytes(m_app->RecordingFiles().first());
        hints->setMouseDoubleClickInterval(interval);
        Send(*vm, *m_app);
        QCOMPARE(m_app->server.Uploads().ReceivedParts().size(), size_t(1));
        QCOMPARE(m_app->StoredUpload(), recording);
    }

    // The page goes with a recording never sent: the doctor's own Back drops it quietly; a page
    // dropped by anything else (a read whose sign-in ended takes the doctor to the login page)
    // says so. Either way its file goes.
    void recordingDroppedWithThePage_data()
    {
        QTest::addColumn<bool>("byBack");
        QTest::newRow("the doctor's Back") << true;
        QTest::newRow("the stack goes to the login page") << false;
    }
    void recordingDroppedWithThePage()
    {
        QFETCH(bool, byBack);
        auto vm = Recorded(m_app->Patient());
        if (byBack)
            QVERIFY(!vm->OnBackButtonPressed());

        vm.reset();

        QList<std::pair<int, QString>> told;
        if (!byBack)
            told.append({WarningToast, ForPatient("SendDropped")});
        QCOMPARE(Toasts(), told);
        QVERIFY(m_app->RecordingFiles().isEmpty());
    }
};

QTEST_MAIN(TestDictationViewModel)
#include "tst_dictationviewmodel.moc"
