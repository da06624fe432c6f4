// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/dictation/dictationviewmodel.h"
#include "tests/app/appfixture.h"
#include "webapi/codelookupservice.h"
#include "webapi/patientdataservice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

/// The real data service, noting which dictation upload it is asked for and with what.
class RecordingDataService : public TornelAppsDoctorWebApi::PatientDataService
{
public:
    QStringList uploads;
    std::shared_ptr<WebApis::ShareModels::PatientSummary> patient;
    std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> record;

    QCoro::Task<TornelAppsDoctorWebApi::SendResult<std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>>>
    UploadWorkItemForRecordAsync(std::shared_ptr<WebApis::ShareModels::PatientSummary> patientArg,
                                 std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> recordArg,
                                 TornelAppsDoctorWebApi::UploadProgress progress) override
    {
        uploads.append(QStringLiteral("UploadWorkItemForRecord"));
        patient = patientArg;
        record = recordArg;
        return PatientDataService::UploadWorkItemForRecordAsync(std::move(patientArg), std::move(recordArg),
                                                                std::move(progress));
    }
    QCoro::Task<TornelAppsDoctorWebApi::SendResult<std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>>>
    UploadWorkItemAsync(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> recordArg,
                        TornelAppsDoctorWebApi::UploadProgress progress) override
    {
        uploads.append(QStringLiteral("UploadWorkItem"));
        record = recordArg;
        return PatientDataService::UploadWorkItemAsync(std::move(recordArg), std::move(progress));
    }
};

/// The app's services against the hospital server, signed in, with audio that needs no sound
/// card: recordings capture a known sample pattern from a file (an ALSA device defined beside
/// ALSA's own configuration) into a private folder, and playback goes to the null device.
class DictationFixture : public AppFixture
{
public:
    DictationFixture()
    {
        qputenv("XDG_RUNTIME_DIR", audioHome.path().toLocal8Bit());
        const QString fedPath = audioHome.filePath(QStringLiteral("fed.raw"));
        QFile fed(fedPath);
        if (fed.open(QIODevice::WriteOnly))
            fed.write(KnownSamples(10 * 44100));
        fed.close();
        const QString config = audioHome.filePath(QStringLiteral("asoundrc"));
        QFile configFile(config);
        if (configFile.open(QIODevice::WriteOnly))
            configFile.write(QStringLiteral("pcm.tst_feed { type file slave.pcm null file \"/dev/null\" infile \"%1\" format raw }\n")
                                 .arg(fedPath)
                                 .toLocal8Bit());
        configFile.close();
        qputenv("ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf:" + config.toLocal8Bit());
        qputenv("TORNEL_CAPTURE_DEVICE", "tst_feed");
        qputenv("TORNEL_PLAYBACK_DEVICE", "null");
        container->Register<TornelAppsDoctorWebApi::ICodeLookupService, TornelAppsDoctorWebApi::CodeLookupService>();
        container->RegisterInstance<TornelAppsDoctorWebApi::IPatientDataService>(dataService);
    }

    /// Signed in, the reference list loaded, nothing recorded yet.
    void Prepare()
    {
        Reset();
        server.Journal().Clear();
        server.Uploads().Clear();
        QDir(RecordingFolder()).removeRecursively();
        if (SignIn() != 0)
            qWarning("The demo user could not sign in.");
        auto &context = QoAppMobile::Core::ApplicationContext::Instance();
        context.SetReferenceData(WaitFor(dataService->GetReferenceDataAsync()));
        dataService->uploads.clear();
        dataService->patient.reset();
        dataService->record.reset();
    }

    /// A view model over the noting data service (also the locator's) and the real code lookup.
    std::unique_ptr<QoAppMobile::iOS::DictationViewModel> NewViewModel()
    {
        return std::make_unique<QoAppMobile::iOS::DictationViewModel>(
            dataService, std::make_shared<TornelAppsDoctorWebApi::CodeLookupService>());
    }

    std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> Patient(int patientId = 1001)
    {
        return WaitFor(dataService->GetPatientByIdAsync(patientId));
    }

    QString RecordingFolder() const { return audioHome.filePath(QStringLiteral("TornelAppsDoctor")); }
    /// The recordings on the device, oldest first (their names are their start times).
    QStringList RecordingFiles() const
    {
        return QDir(RecordingFolder()).entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name);
    }
    QByteArray RecordingBytes(const QString &name) const
    {
        QFile file(QDir(RecordingFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The bytes of the one file the server stored last.
    QByteArray StoredUpload()
    {
        const auto parts = server.Uploads().ReceivedParts();
        if (parts.empty())
            return QByteArray();
        QFile file(QString::fromStdString(parts.back().storedPath.string()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Interleaved stereo frames (i, -i), never silent: a lost or shifted byte shows.
    static QByteArray KnownSamples(int frames)
    {
        QByteArray bytes;
        bytes.reserve(frames * 4);
        for (int i = 1; i <= frames; ++i) {
            const qint16 frame[2] = {qToLittleEndian(qint16(i % 30000 + 1)), qToLittleEndian(qint16(-(i % 30000) - 1))};
            bytes.append(reinterpret_cast<const char *>(frame), sizeof(frame));
        }
        return bytes;
    }

    QTemporaryDir audioHome;
    std::shared_ptr<RecordingDataService> dataService = std::make_shared<RecordingDataService>();
};

/// Records for about `ms` milliseconds through the record command.
inline void RecordFor(QoAppMobile::iOS::DictationViewModel &viewModel, int ms)
{
    viewModel.RecordCommand()->Execute(QVariant());
    QTest::qWait(ms);
    viewModel.RecordCommand()->Execute(QVariant());
}
