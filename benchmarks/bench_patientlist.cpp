// SPDX-License-Identifier: MIT
// The patient-list page with 10,000 patients handed over, as the navigation opens it, against
// the same ListView showing the same rows as plain text without converters, in alternating
// turns in one window: the time to the first frame, and the time to scroll from the first to
// the last row in screen-sized steps with each step's frame rendered (and the slowest step).
// `--small`: 100 patients, one turn.
#include "app/qmlplugins.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/pagelayout.h"
#include "app/appnavigationservice.h"
#include "benchmarks/smallrun.h"
#include "core/textconverters.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/mvvm/viewfactory.h"
#include "webapi/apisession.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace QoAppMobile::iOS;
using TornelAppsDoctorWebApi::PatientRecord;

namespace {
// Set to 100 by main under --small before Patients() is called, so that change must stay ahead of
// the call.
int g_patientCount = 10000;
// Median takes the middle of the sorted turns: with 21 turns it returns the 11th smallest value,
// and with one turn the only value.
int g_turns = 21;

// Builds the records with ids counting up from 100000. Both name lists hold eight entries, so
// family and given name stay paired and each pair repeats every eight rows. For i = 9: id 100009,
// code "P-00009", "Ødegaard" with "sigrid", street "Hauptstraße 9".
PatientListViewModel::PatientList Patients()
{
    const QStringList family{"Müller", "Ødegaard", "Nowak", "O'Brien", "Kowalska", "Weiß", "Lefèvre", "Bäckström"};
    const QStringList given{"anna", "sigrid", "łukasz", "siobhán", "zofia", "günter", "françois", "åsa"};
    PatientListViewModel::PatientList list(std::in_place);
    for (int i = 0; i < g_patientCount; ++i) {
        auto patient = std::make_shared<PatientRecord>();
        patient->PatientId = 100000 + i;
        // Zero-padded to five digits, so codes keep one width up to i = 99999; 10,000 patients end
        // at "P-09999".
        patient->PatientCode = QStringLiteral("P-%1").arg(i, 5, 10, QLatin1Char('0'));
        patient->FamilyName = family.at(i % family.size());
        patient->GivenName = given.at(i % given.size());
        patient->AddressPart1 = QStringLiteral("Hauptstraße %1").arg(i % 200);
        patient->AddressPart2 = QStringLiteral("10115 Berlin");
        list->append(patient);
    }
    return list;
}

/// Waits for the window's next frame.
void NextFrame(QQuickWindow &window)
{
    QEventLoop loop;
    // Connected before update() is requested, so the swap cannot be missed. The single-shot
    // connection drops itself, so repeated calls do not pile up handlers. If no frame is ever
    // swapped, exec() does not return.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit, Qt::SingleShotConnection);
    window.update();
    loop.exec();
}

// Times in milliseconds for one page in one turn.
struct Run
{
    double firstFrameMs = 0;
    double scrollMs = 0;
    double slowestStepMs = 0;
};

/// Scrolls the QtQuick ListView `list` from the first row to the last in screen-sized steps.
void Scroll(QQuickWindow &window, QQuickItem *list, Run &run)
{
    QElapsedTimer total;
    total.start();
    // Read once before scrolling. For the plain list's 10,000 rows of 64 pixels in a 708-pixel
    // view, end is 640,000 - 708 = 639,292, which is reached in 903 steps, the last one shorter.
    const qreal end = list->property("contentHeight").toReal() - list->height();
    for (qreal y = 0; y < end;) {
        // Clamped so the last step lands exactly on the last row. If the content fits the view,
        // end is at most 0, no step runs and slowestStepMs stays 0.
        y = std::min(end, y + list->height());
        QElapsedTimer step;
        step.start();
        list->setProperty("contentY", y);
        // Each step waits for its frame, so the step time includes creating and drawing the newly
        // shown rows.
        NextFrame(window);
        run.slowestStepMs = std::max(run.slowestStepMs, step.nsecsElapsed() / 1e6);
    }
    run.scrollMs = total.nsecsElapsed() / 1e6;
}

QQuickItem *InnerList(QQuickItem *root)
{
    // Depth-first: a child is checked before its descendants, and those before the next sibling.
    // Returns nullptr when no ListView named "list" exists.
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == QLatin1String("list") && child->inherits("QQuickListView"))
            return child;
        if (QQuickItem *found = InnerList(child))
            return found;
    }
    return nullptr;
}

Run AppPage(QQuickWindow &window, const PatientListViewModel::PatientList &patients)
{
    Run run;
    QElapsedTimer timer;
    // Started before the page is created, so firstFrameMs covers creation, binding, navigation and
    // the first frame.
    timer.start();
    std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<PatientListViewModel>();
    auto *viewModel = qobject_cast<PatientListViewModel *>(Mvvm::ViewFactory::BindingContext(page.get()));
    // The patients are handed over before the page is in the window, so the first frame already
    // shows rows.
    viewModel->SetPatients(patients);
    viewModel->ListMode = 1;
    Mvvm::NavigationPage stack(*IOS::Forms::Engine(), std::move(page));
    // The page is drawn only once it is parented to the content item, and the next frame is the
    // first one with it. The stack and page are locals and go out of scope on return, before the
    // plain list's turn.
    stack.View()->setParentItem(window.contentItem());
    NextFrame(window);
    run.firstFrameMs = timer.nsecsElapsed() / 1e6;
    Scroll(window, InnerList(stack.View()), run);
    return run;
}

Run PlainList(QQuickWindow &window, const QVariantList &rows)
{
    Run run;
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(IOS::Forms::Engine());
    // y 52 plus a height of 708 fills the 760-pixel window; each row reads the prepared name and
    // detail strings as they are.
    component.setData(R"(
        import QtQuick
        ListView {
            objectName: "list"
            width: 400; height: 708; y: 52
            clip: true
            delegate: Rectangle {
                required property var modelData
                width: 400; height: 64
                Column {
                    x: 16; anchors.verticalCenter: parent.verticalCenter
                    Text { text: modelData.name; font.pixelSize: 16; font.bold: true }
                    Text { text: modelData.detail; font.pixelSize: 14 }
                }
            }
        })", QUrl());
    // Owned here, so the list leaves the window when the function returns.
    std::unique_ptr<QQuickItem> list(qobject_cast<QQuickItem *>(component.create()));
    // The model is set before parenting, so the first frame already shows rows.
    list->setProperty("model", rows);
    list->setParentItem(window.contentItem());
    NextFrame(window);
    run.firstFrameMs = timer.nsecsElapsed() / 1e6;
    Scroll(window, list.get(), run);
    return run;
}

// Takes a copy so the caller's order is kept. For an even count it returns the upper of the two
// middle values, and an empty vector makes at() throw.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char **argv)
{
    // Checked before QGuiApplication is built and before the patients are made.
    if (BenchSupport::TakeSmallSwitch(argc, argv)) {
        g_patientCount = 100;
        g_turns = 1;
    }
    QGuiApplication application(argc, argv);
    auto container = std::make_shared<Mvvm::ServiceContainer>();
    container->RegisterSingleton<TornelAppsDoctorWebApi::IApiSession, TornelAppsDoctorWebApi::ApiSession>();
    container->Register<TornelAppsDoctorWebApi::IPatientDataService, TornelAppsDoctorWebApi::PatientDataService>();
    container->Register<TornelAppsDoctorWebApi::IUserInfoService, TornelAppsDoctorWebApi::UserInfoService>();
    container->Register<TornelAppsDoctorWebApi::IParameterService, TornelAppsDoctorWebApi::ParameterService>();
    container->Register<QoAppMobile::Core::IAppNavigationService, AppNavigationService>();
    // Installed before any page is created.
    Mvvm::ServiceLocator::SetLocationProvider(container);
    IOS::Forms::Init();
    // Must come before AppPage, which creates the page through the factory.
    Mvvm::ViewFactory::Register<PatientListViewModel>(PageLayout(u"PatientListPage"));

    const PatientListViewModel::PatientList patients = Patients();
    // The plain list's rows: the same texts, made beforehand without converters.
    QVariantList rows;
    QoAppMobile::Core::PersonNameConverter name;
    QoAppMobile::Core::AddressLineConverter address;
    // Converting here keeps the converters out of the plain list's timing.
    for (const auto &patient : *patients) {
        const QVariant record = QVariant::fromValue(patient);
        rows.append(QVariantMap{{"name", name.Convert(record)},
                                {"detail", patient->PatientCode + QStringLiteral("  \u00B7  ") + address.Convert(record).toString()}});
    }

    QQuickWindow window;
    window.resize(400, 760);
    window.show();
    // Waits for the empty window's first frame, so the first turn does not pay for the window's
    // setup.
    NextFrame(window);

    std::vector<double> appFirst, plainFirst, appScroll, plainScroll, appSlowest, plainSlowest, firstRatio, scrollRatio;
    // The page and the plain list take turns in the same window, so slow drift affects both alike.
    for (int turn = 0; turn < g_turns; ++turn) {
        const Run app = AppPage(window, patients);
        const Run plain = PlainList(window, rows);
        appFirst.push_back(app.firstFrameMs);
        appScroll.push_back(app.scrollMs);
        appSlowest.push_back(app.slowestStepMs);
        plainFirst.push_back(plain.firstFrameMs);
        plainScroll.push_back(plain.scrollMs);
        plainSlowest.push_back(plain.slowestStepMs);
        // Per-turn ratios pair the two runs of one turn, so their median can differ from the ratio
        // of medians printed above. Example: 30 ms against 10 ms gives 3.0.
        firstRatio.push_back(app.firstFrameMs / plain.firstFrameMs);
        scrollRatio.push_back(app.scrollMs / plain.scrollMs);
    }
    // The largest single step over every turn, not a median.
    const double plainSlowestAll = *std::max_element(plainSlowest.begin(), plainSlowest.end());
    std::printf("%d patients, %d turns, medians (ms)      patient-list page   plain list   ratio\n", g_patientCount, g_turns);
    std::printf("first frame                               %10.1f %12.1f %7.2f\n", Median(appFirst),
                Median(plainFirst), Median(appFirst) / Median(plainFirst));
    std::printf("scroll first to last row                  %10.1f %12.1f %7.2f\n", Median(appScroll),
                Median(plainScroll), Median(appScroll) / Median(plainScroll));
    std::printf("slowest scroll frame (median of turns)    %10.1f %12.1f %7.2f\n", Median(appSlowest),
                Median(plainSlowest), Median(appSlowest) / Median(plainSlowest));
    std::printf("slowest scroll frame of all turns         %10.1f %12.1f %7.2f\n",
                *std::max_element(appSlowest.begin(), appSlowest.end()), plainSlowestAll,
                *std::max_element(appSlowest.begin(), appSlowest.end()) / plainSlowestAll);
    std::printf("per-turn ratio, median: first frame %.2f, scroll %.2f\n", Median(firstRatio), Median(scrollRatio));
    // Cleared before main returns and releases the container.
    Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    return 0;
}
