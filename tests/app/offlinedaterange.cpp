// SPDX-License-Identifier: MIT
// Shows the date-range list with a handed-over list of `none`, `empty` or `two` entries and
// runs its read where the network is out of reach (the test starts it in a network namespace
// of its own). Prints the entries it then holds (or "none") and the toasts, one per line.
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "platform/mvvm/servicecontainer.h"
#include "platform/mvvm/servicelocator.h"
#include "tests/app/toastrecorder.h"
#include "webapi/apisession.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace TornelAppsDoctorWebApi;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    container->RegisterSingleton<IApiSession, ApiSession>();
    container->Register<IPatientDataService, PatientDataService>();
    container->Register<IUserInfoService, UserInfoService>();
    container->Register<IParameterService, ParameterService>();
    Mvvm::ServiceLocator::SetLocationProvider(container);
    ToastRecorder recorder;

    QoAppMobile::iOS::DateRangeListViewModel viewModel(nullptr, nullptr, nullptr);
    const QString handedOver = app.arguments().value(1);
    if (handedOver == QLatin1String("empty"))
        viewModel.SetEntries(WebApis::ShareModels::RecordList<DateRangeEntry>());
    else if (handedOver == QLatin1String("two"))
        viewModel.SetEntries(WebApis::ShareModels::RecordList<DateRangeEntry>{std::make_shared<DateRangeEntry>(),
                                                                             std::make_shared<DateRangeEntry>()});
    viewModel.OnAppearing();

    QTextStream out(stdout);
    out << (viewModel.Entries() ? QString::number(viewModel.Entries()->size()) : QStringLiteral("none")) << '\n';
    for (const auto &toast : recorder.toasts)
        out << toast.kind << '|' << toast.message << '\n';
    return viewModel.IsLoading() ? 1 : 0;
}
