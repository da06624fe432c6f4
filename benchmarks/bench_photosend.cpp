// SPDX-License-Identifier: MIT
// The photo screen's send of a 12-megapixel JPEG: taken from a file through the photo view
// model (the camera's stream read into the photo item), then sent with SendPhotoAsync to a
// hospital server in its own process; reports the time and the peak resident memory above
// the idle process, in copies of the photo. `--small`: one send of a 400x300 photo.
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/smallrun.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/toast/notifier.h"
#include "webapi/apiconfig.h"
#include "webapi/codelookupservice.h"
#include "webapi/iremotelog.h"
#include "webapi/patientdataservice.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

using namespace TornelAppsDoctorWebApi;

namespace {

using namespace BenchSupport;

QString g_photoPath;
qint64 g_photoSize = 0;

class NoRemoteLog : public IRemoteLog
{
public:
    void SendDebug(const QString &, const QString &) override {}
    void SendInfo(const QString &, const QString &) override {}
    void SendWarning(const QString &, const QString &) override {}
    void SendError(const QString &, const QString &) override {}
};

/// The camera: the photo file, opened afresh for each capture.
class FilePhotoService : public XLibraryTools::IPhotoService
{
public:
    QCoro::Task<QString> TakePhotoPathAsync() override { co_return g_photoPath; }
    QCoro::Task<std::shared_ptr<QIODevice>> TakePhotoStreamAsync() override
    {
        auto file = std::make_shared<QFile>(g_photoPath);
        if (!file->open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open the photo");
        co_return file;
    }
};

/// A camera-like picture (gradients and sensor noise) as a JPEG: about 5 MB at 4000x3000.
QString WritePhoto(const QString &folder, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random->bounded(48));
            line[x] = qRgb((x / 16 + noise) % 256, (y / 12 + noise) % 256, (x + y) / 28 % 256);
        }
    }
    const QString path = folder + QStringLiteral("/photo.jpg");
    image.save(path, "JPEG", 88);
    return path;
}

void PhotoSend(benchmark::State &state)
{
    // Large blocks straight from and back to the system, so the resident size follows what
    // is alive (glibc would otherwise keep a freed photo and hide the next one).
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    auto record = std::make_shared<PatientRecord>();
    record->PatientId = 1001;
    record->PatientCode = QStringLiteral("P-0001");
    auto reference = std::make_shared<WebApis::ShareModels::ReferenceItem>();
    reference->Id = 5;
    double copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QoAppMobile::iOS::PhotoCaptureViewModel viewModel(std::make_shared<PatientDataService>(),
                                                          std::make_shared<CodeLookupService>(),
                                                          [] { return std::make_unique<FilePhotoService>(); });
        viewModel.SetRecord(record);
        viewModel.References()->SetSelectedReference(reference);
        malloc_trim(0);
        const long idleKiB = StatusKiB("VmRSS:");
        ResetPeakMemory();
        QCoro::waitFor(viewModel.TakePhotoAsync());
        if (!viewModel.CurrentPhoto() || viewModel.CurrentPhoto()->Length != g_photoSize)
            state.SkipWithError("the photo was not taken");
        state.ResumeTiming();
        QCoro::waitFor(viewModel.SendPhotoAsync());
        state.PauseTiming();
        if (viewModel.CurrentPhoto())
            state.SkipWithError("the photo was not sent");
        copies = std::max(copies, double(StatusKiB("VmHWM:") - idleKiB) * 1024 / double(g_photoSize));
        state.ResumeTiming();
    }
    state.counters["peak_photo_copies"] = copies;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool small = BenchSupport::TakeSmallSwitch(argc, argv);
    const QSize size = small ? QSize(400, 300) : QSize(4000, 3000);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::string name = "PhotoSend_" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    benchmark::RegisterBenchmark(name.c_str(), &PhotoSend)->Unit(benchmark::kMillisecond)->Iterations(small ? 1 : 5);
    Toast::Notifier::Init();

    QTemporaryDir folder;
    g_photoPath = WritePhoto(folder.path(), size);
    g_photoSize = QFile(g_photoPath).size();

    QProcess server;
    const QString baseUrl = StartServer(server, QStringLiteral(HOSPITAL_SERVER_EXE), folder.path());
    const auto session = SignIn(baseUrl);
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    container->RegisterInstance<IApiSession>(session);
    container->RegisterInstance<IRemoteLog>(std::make_shared<NoRemoteLog>());
    Mvvm::ServiceLocator::SetLocationProvider(container);
    ApiConfig::Instance().SetBaseUrl(baseUrl);

    std::printf("photo: %dx%d JPEG, %.2f MB\n", size.width(), size.height(), double(g_photoSize) / 1e6);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    server.terminate();
    server.waitForFinished();
    return 0;
}
