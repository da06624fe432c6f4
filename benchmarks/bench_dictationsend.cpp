// SPDX-License-Identifier: MIT
// Sending a 10-minute dictation (44,100 Hz, 16-bit, stereo: about 106 MB) through
// DictationViewModel::SendDictationAsync beside a bare UploadFileAsync of the same bytes, in
// alternating turns against a hospital server in its own process. For each it prints the
// time, the peak resident memory above the idle process in copies of the recording, and the
// longest gap between ticks of a UI-thread timer; beside them the time of the synchronous
// read of the recording that the send makes on the UI thread. `--small`: one turn of 2 s.
#include "app/screens/dictation/dictationviewmodel.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/smallrun.h"
#include "platform/ios/appdirectories.h"
#include "platform/mvvm/servicelocator.h"
#include "webapi/apiconfig.h"
#include "webapi/apisession.h"
#include "webapi/codelookupservice.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtEndian>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace TornelAppsDoctorWebApi;
using QoAppMobile::iOS::DictationViewModel;

namespace {

int g_seconds = 600;
int g_turns = 5;

quint32 DataBytes()
{
    return quint32(g_seconds) * 44100 * 2 * 2;
}

void Put32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// A WAVE file of the recorder's format holding a tone, written in blocks.
void WriteDictation(const QString &path)
{
    QByteArray header("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\0\0\0\0\0\0\0\0\x04\0\x10\0data\0\0\0\0", 44);
    Put32(header, 4, 36 + DataBytes());
    Put32(header, 24, 44100);
    Put32(header, 28, 44100 * 4);
    Put32(header, 40, DataBytes());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(header);
    QByteArray block(44100 * 4, Qt::Uninitialized);
    for (int i = 0; i < 44100; ++i) {
        const qint16 sample = qint16((i % 100) * 300 - 15000);
        qToLittleEndian(sample, block.data() + 4 * i);
        qToLittleEndian(qint16(-sample), block.data() + 4 * i + 2);
    }
    for (int second = 0; second < g_seconds; ++second)
        file.write(block);
}

struct Measure
{
    double ms = 0;
    double copies = 0;
    double longestGapMs = 0;
};

// Runs `work` until `done` reports true, with a 5 ms timer on the UI thread whose longest gap
// between ticks is kept.
Measure Measured(const std::function<void()> &work, const std::function<bool()> &done)
{
    malloc_trim(0);
    const long idleKiB = BenchSupport::StatusKiB("VmRSS:");
    BenchSupport::ResetPeakMemory();
    QElapsedTimer clock, sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    ticks.start();
    clock.start();
    sinceTick.start();
    work();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Measure measure;
    measure.ms = double(clock.nsecsElapsed()) / 1e6;
    longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
    measure.longestGapMs = double(longestGap) / 1e6;
    measure.copies = double(BenchSupport::StatusKiB("VmHWM:") - idleKiB) * 1024 / (44 + double(DataBytes()));
    return measure;
}

QString NewestRecording()
{
    const QStringList names = QDir(IOS::TemporaryDirectory()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Time);
    return names.isEmpty() ? QString() : IOS::TemporaryDirectory() + names.first();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (BenchSupport::TakeSmallSwitch(argc, argv)) {
        g_seconds = 2;
        g_turns = 1;
    }
    QTemporaryDir audio;
    qputenv("XDG_RUNTIME_DIR", audio.path().toLocal8Bit());
    qputenv("TORNEL_CAPTURE_DEVICE", "null");
    qputenv("TORNEL_PLAYBACK_DEVICE", "null");
    // Large blocks straight from and back to the system, so the resident size follows what
    // is alive (glibc would otherwise keep a freed recording and hide the next one).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The view model reads the platform's double-click interval: a GUI application, offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTemporaryDir uploads;
    QProcess server;
    const QString baseUrl = BenchSupport::StartServer(server, QStringLiteral(HOSPITAL_SERVER_EXE), uploads.path());
    auto session = BenchSupport::SignIn(baseUrl);
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    container->RegisterInstance<IApiSession>(session);
    container->Register<IPatientDataService, PatientDataService>();
    container->Register<IUserInfoService, UserInfoService>();
    container->Register<IParameterService, ParameterService>();
    container->Register<ICodeLookupService, CodeLookupService>();
    Mvvm::ServiceLocator::SetLocationProvider(container);
    ApiConfig::Instance().SetBaseUrl(baseUrl);
    auto service = std::make_shared<PatientDataService>();
    const auto patient = QCoro::waitFor(service->GetPatientByIdAsync(1001));
    if (!patient)
        qFatal("no demo patient");

    std::vector<double> sendMs, bareMs, readMs, sendCopies, bareCopies, sendGap, bareGap;
    for (int turn = 0; turn < g_turns; ++turn) {
        // The dictation view model, with a recording made and then replaced by ten minutes.
        auto vm = std::make_unique<DictationViewModel>(service, std::make_shared<CodeLookupService>());
        vm->SetRecord(patient);
        vm->OnAppearing();
        while (vm->IsWorking())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        vm->ToggleRecording();
        vm->ToggleRecording();
        const QString recording = NewestRecording();
        WriteDictation(recording);

        QElapsedTimer read;
        read.start();
        QFile file(recording);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        readMs.push_back(double(read.nsecsElapsed()) / 1e6);
        file.close();

        bool sent = false;
        QObject::connect(vm.get(), &DictationViewModel::IsWorkingChanged, [&] { sent = !vm->IsWorking(); });
        bytes = QByteArray(); // the send reads the file itself
        const Measure send = Measured([&] { vm->SendCommand()->Execute(QVariant()); }, [&] { return sent; });
        if (vm->SendCommand()->CanExecute(QVariant()))
            qFatal("the dictation was not sent");
        vm.reset();

        // The send removed the recording the server took: the same ten minutes again.
        WriteDictation(recording);
        file.open(QIODevice::ReadOnly);
        auto item = std::make_shared<WorkItem>();
        item->FileName = QStringLiteral("P-0001_bare.wav");
        item->Content = file.readAll();
        file.close();
        const QString url = baseUrl + QStringLiteral("api/patients/%1/dictation/%2/%3/1/False")
                                          .arg(patient->PatientId).arg(patient->PrimaryNumber).arg(patient->SecondaryNumber);
        std::shared_ptr<WorkItem> result;
        bool uploaded = false;
        const Measure bare = Measured(
            [&] {
                [](PatientDataService &s, QString u, std::shared_ptr<WorkItem> i, std::shared_ptr<WorkItem> &r,
                   bool &flag) -> QCoro::Task<> {
                    r = (co_await s.UploadFileAsync<WorkItem>(u, i, UploadProgress())).stored;
                    flag = true;
                }(*service, url, item, result, uploaded);
            },
            [&] { return uploaded; });
        if (!result)
            qFatal("the bare upload failed");
        item.reset();

        sendMs.push_back(send.ms);
        bareMs.push_back(bare.ms);
        sendCopies.push_back(send.copies);
        bareCopies.push_back(bare.copies);
        sendGap.push_back(send.longestGapMs);
        bareGap.push_back(bare.longestGapMs);
        std::printf("turn %d: send %.0f ms, %.2f copies, longest UI gap %.1f ms | bare upload %.0f ms, %.2f copies, "
                    "longest UI gap %.1f ms | file read %.1f ms\n",
                    turn + 1, send.ms, send.copies, send.longestGapMs, bare.ms, bare.copies, bare.longestGapMs,
                    readMs.back());
        QFile::remove(recording);
        QDir(uploads.path()).removeRecursively();
        QDir().mkpath(uploads.path());
    }

    std::printf("\nrecording: %.1f MB (%d s, 44,100 Hz, 16-bit, stereo); medians of %d turns\n",
                (44 + double(DataBytes())) / 1e6, g_seconds, g_turns);
    std::printf("SendDictationAsync   %8.0f ms   peak %.2f copies   longest UI-thread gap %.1f ms\n", Median(sendMs),
                Median(sendCopies), Median(sendGap));
    std::printf("bare UploadFileAsync %8.0f ms   peak %.2f copies   longest UI-thread gap %.1f ms\n", Median(bareMs),
                Median(bareCopies), Median(bareGap));
    std::printf("synchronous read of the recording %.1f ms\n", Median(readMs));
    std::printf("send / bare upload = %.2f (goal <= 1.2); peak %.2f copies (goal <= 2); longest UI gap %.1f ms "
                "against the read's %.1f ms (goal: not longer)\n",
                Median(sendMs) / Median(bareMs), Median(sendCopies), Median(sendGap), Median(readMs));

    server.terminate();
    server.waitForFinished();
    return 0;
}
