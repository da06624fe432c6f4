// SPDX-License-Identifier: MIT
// Takes a photo and sends it from the photo screen's view model, then prints the toasts, the
// uploads asked for and what became of the photo, one per line, so a test can run it where
// the network is out of reach (a network namespace of its own).
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "tests/app/photofakes.h"
#include "tests/app/toastrecorder.h"
#include "tests/support/serverfixture.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    auto log = std::make_shared<RecordingRemoteLog>();
    container->RegisterInstance<TornelAppsDoctorWebApi::IRemoteLog>(log);
    container->RegisterInstance<TornelAppsDoctorWebApi::IApiSession>(std::make_shared<TornelAppsDoctorWebApi::ApiSession>());
    Mvvm::ServiceLocator::SetLocationProvider(container);
    ToastRecorder recorder;

    auto dataService = std::make_shared<RecordingDataService>();
    QoAppMobile::iOS::PhotoCaptureViewModel viewModel(
        dataService, std::make_shared<FixedCodeLookup>(QString()), [] {
            return std::make_unique<FakePhotoService>(
                [] { return std::make_shared<PhotoStream>(QByteArray(1000, 'p'), 1000); });
        });
    auto record = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
    record->PatientId = 1001;
    viewModel.SetRecord(record);
    auto reference = std::make_shared<WebApis::ShareModels::ReferenceItem>();
    reference->Id = 5;
    viewModel.References()->SetSelectedReference(reference);
    QCoro::waitFor(viewModel.TakePhotoAsync());
    const auto photo = viewModel.CurrentPhoto();

    QCoro::waitFor(viewModel.SendPhotoAsync());

    QTextStream out(stdout);
    for (const auto &toast : recorder.toasts)
        out << toast.kind << '|' << toast.title << '|' << toast.message << '\n';
    out << "uploads " << dataService->uploads << '\n';
    out << (photo && viewModel.CurrentPhoto() == photo ? "photo kept" : "photo lost") << ", send "
        << (viewModel.SendCommand()->CanExecute({}) ? "enabled" : "disabled") << '\n';
    out << "error entries "
        << std::count_if(log->entries.begin(), log->entries.end(), [](const auto &e) { return e.level == "error"; })
        << '\n';
    Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    return 0;
}
