// SPDX-License-Identifier: MIT
#include "app/appnavigationservice.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "app/mobileapp.h"
#include "app/qmlplugins.h"
#include "core/applicationcontext.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/toastrecorder.h"
#include "tests/support/serverfixture.h"
#include "translator/translateextension.h"
#include "webapi/codelookupservice.h"
#include "webapi/daterangelistservice.h"
#include "webapi/grouplistservice.h"
#include "webapi/iparameterservice.h"
#include "webapi/iuserinfoservice.h"
#include "webapi/parameterservice.h"
#include "webapi/patientdataservice.h"
#include "webapi/userinfoservice.h"

#include <QQuickWindow>
#include <QTest>

#include <functional>

using QoAppMobile::Core::ApplicationContext;
using QoAppMobile::iOS::AppNavigationService;
using QoAppMobile::Translator::TranslateExtension;
using namespace TornelAppsDoctorWebApi;

using Navigation = std::shared_ptr<Mvvm::INavigation>;
using Operation = std::function<QCoro::Task<bool>(AppNavigationService &, Navigation)>;
Q_DECLARE_METATYPE(Operation)
using IsDestination = std::function<bool(QObject *)>;
Q_DECLARE_METATYPE(IsDestination)
/// Checks the view model of the page an operation opened.
using Check = std::function<void(Mvvm::ViewModelBase *)>;
Q_DECLARE_METATYPE(Check)

namespace {
const QString ServiceTypeName = QStringLiteral("QoAppMobile::iOS::AppNavigationService");

/// The caller's view model: the root page of the stack.
class RootViewModel : public Mvvm::ViewModelBase
{
};

std::shared_ptr<PatientRecord> Patient(int patientId)
{
    auto record = std::make_shared<PatientRecord>();
    record->PatientId = patientId;
    return record;
}

std::shared_ptr<WorkItem> AWorkItem()
{
    auto item = std::make_shared<WorkItem>();
    item->Text2 = QStringLiteral("Discharge letter");
    return item;
}

const Runtime::Decimal NoContext = *Runtime::Decimal::Parse(u"-1");

template <class ViewModel>
IsDestination Is()
{
    return [](QObject *viewModel) { return qobject_cast<ViewModel *>(viewModel) != nullptr; };
}

template <class ViewModel>
ViewModel *As(Mvvm::ViewModelBase *viewModel)
{
    auto *typed = qobject_cast<ViewModel *>(viewModel);
    if (!typed)
        qWarning() << "The page shows" << (viewModel ? viewModel->metaObject()->className() : "nothing");
    return typed;
}

/// A patient file showing patient `patientId`, opened as `patientNumber` in `context`.
Check PatientFile(int patientId, int patientNumber, Runtime::Decimal context, QString contextText)
{
    return [=](Mvvm::ViewModelBase *shown) {
        auto *file = As<QoAppMobile::iOS::PatientFileViewModel>(shown);
        QVERIFY(file);
        QVERIFY(file->Record());
        QCOMPARE(file->Record()->PatientId, patientId);
        QCOMPARE(file->PatientNumber, patientNumber);
        QCOMPARE(file->ContextId, context);
        QCOMPARE(file->ContextId.ToString(), contextText);
    };
}

/// Every operation, opening a destination with data that would let it open.
QList<std::pair<const char *, Operation>> AllOperations()
{
    return {
        {"patient by identifier", [](auto &s, auto n) { return s.OpenPatientByIdentifierAsync(n, "P-0001", NoContext); }},
        {"patient by id", [](auto &s, auto n) { return s.OpenPatientByIdAsync(n, 1001, NoContext); }},
        {"home", [](auto &s, auto n) { return s.OpenHomeAsync(n); }},
        {"work-item list", [](auto &s, auto n) { return s.OpenWorkItemListAsync(n, QoAppMobile::Core::OptionalList<WorkItem>({AWorkItem()})); }},
        {"group list", [](auto &s, auto n) { return s.OpenGroupListAsync(n); }},
        {"user patient list", [](auto &s, auto n) { return s.OpenUserPatientListAsync(n); }},
        {"group patient list", [](auto &s, auto n) { return s.OpenGroupPatientListAsync(n, NoContext, QoAppMobile::Core::OptionalList<PatientRecord>({Patient(1001)})); }},
        {"patient search", [](auto &s, auto n) { return s.OpenPatientSearchAsync(n); }},
        {"date-range list", [](auto &s, auto n) { return s.OpenDateRangeListAsync(n, QoAppMobile::Core::OptionalList<DateRangeEntry>({})); }},
        {"current patient", [](auto &s, auto n) { return s.OpenCurrentPatientAsync(n); }},
        {"dictation", [](auto &s, auto n) { return s.OpenDictationAsync(n, Patient(1001), AWorkItem(), NoContext); }},
        {"photo", [](auto &s, auto n) { return s.OpenPhotoCaptureAsync(n, Patient(1001), NoContext); }},
        {"patient file", [](auto &s, auto n) { return s.OpenPatientFileAsync(n, Patient(1001), NoContext); }},
        {"group list page", [](auto &s, auto n) { return s.OpenGroupListPageAsync(n); }},
        {"date-range list page", [](auto &s, auto n) { return s.OpenDateRangeListPageAsync(n); }},
    };
}
} // namespace

class TestAppNavigationService : public QObject
{
    Q_OBJECT

    ServerFixture m_fixture;
    std::shared_ptr<RecordingRemoteLog> m_log = std::make_shared<RecordingRemoteLog>();
    std::unique_ptr<ToastRecorder> m_toasts;
    std::unique_ptr<AppNavigationService> m_service;
    QQuickWindow m_window;
    std::unique_ptr<Mvvm::NavigationPage> m_stack;

    Navigation CallerNavigation() const
    {
        return Mvvm::ViewFactory::BindingContext(m_stack->Pages().first())->Navigation();
    }
    QList<RecordingRemoteLog::Entry> ServiceEntries() const
    {
        QList<RecordingRemoteLog::Entry> entries;
        for (const auto &entry : m_log->entries) {
            if (entry.first == ServiceTypeName)
                entries.append(entry);
        }
        return entries;
    }
    /// Runs an operation with the navigation flag set, as a command that took it does. The
    /// operation never releases it, whichever way it ends: only the guard that took the flag
    /// does, so an unguarded caller (the search, the login) cannot clear another's flag.
    bool Run(const Operation &operation)
    {
        ApplicationContext::Instance().SetIsNavigating(true);
        return WaitFor(operation(*m_service, CallerNavigation()));
    }

    /// Runs an operation that must fail: true, nothing pushed, the flag left as the caller set
    /// it and one error entry, which it returns.
    RecordingRemoteLog::Entry RunFailing(const Operation &operation)
    {
        [&] {
            QCOMPARE(Run(operation), true);
            QCOMPARE(m_stack->Pages().size(), 1);
            QVERIFY(ApplicationContext::Instance().IsNavigating());
            QCOMPARE(ServiceEntries().size(), 1);
            QCOMPARE(ServiceEntries().first().level, QStringLiteral("error"));
        }();
        return ServiceEntries().value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_fixture.started);
        m_fixture.container->Register<IPatientDataService, PatientDataService>();
        m_fixture.container->Register<IUserInfoService, UserInfoService>();
        m_fixture.container->Register<IParameterService, ParameterService>();
        m_fixture.container->Register<IDateRangeListService, DateRangeListService>();
        m_fixture.container->Register<ICodeLookupService, CodeLookupService>();
        m_fixture.container->Register<IGroupListService, GroupListService>();
        m_fixture.container->Register<QoAppMobile::Core::IAppNavigationService, AppNavigationService>();
        m_fixture.container->RegisterInstance<IRemoteLog>(m_log);
        m_service = std::make_unique<AppNavigationService>();

        IOS::Forms::Init();
        QoAppMobile::iOS::MobileApp::CreateRootPage();
        Mvvm::ViewFactory::Register<RootViewModel>(QUrl::fromLocalFile(QFINDTESTDATA("data/RootPage.qml")));
        m_window.resize(400, 760);
        m_window.show();
    }

    void init()
    {
        QCOMPARE(m_fixture.SignIn(), 0);
        m_log->entries.clear();
        m_toasts = std::make_unique<ToastRecorder>();
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<RootViewModel>());
        m_stack->View()->setParentItem(m_window.contentItem());
    }

    void cleanup()
    {
        m_stack.reset();
        m_fixture.server.Switches().Clear();
    }

    void refusedWhileSignedOut_data()
    {
        QTest::addColumn<Operation>("operation");
        for (const auto &[name, operation] : AllOperations())
            QTest::newRow(name) << operation;
    }
    void refusedWhileSignedOut()
    {
        QFETCH(Operation, operation);
        m_fixture.session->Logout();

        QCOMPARE(Run(operation), false);

        QCOMPARE(m_stack->Pages().size(), 1);
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        QVERIFY(ServiceEntries().isEmpty());
        QVERIFY(m_toasts->toasts.isEmpty());
    }

    void homeOpensAfterAnInformationEntry()
    {
        QVERIFY(Run([](auto &s, auto n) { return s.OpenHomeAsync(n); }));

        QCOMPARE(m_stack->Pages().size(), 2);
        QVERIFY(qobject_cast<QoAppMobile::iOS::HomeViewModel *>(Mvvm::ViewFactory::BindingContext(m_stack->Pages().last())));
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        const auto entries = ServiceEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().level, QStringLiteral("info"));
        QVERIFY(!entries.first().second.isEmpty());
        QVERIFY(m_toasts->toasts.isEmpty());
    }

    void destinationOpens_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<IsDestination>("isDestination");
        QTest::newRow("patient search") << Operation([](auto &s, auto n) { return s.OpenPatientSearchAsync(n); })
                                        << Is<QoAppMobile::iOS::PatientSearchViewModel>();
    }
    void destinationOpens()
    {
        QFETCH(Operation, operation);
        QFETCH(IsDestination, isDestination);
        QVERIFY(Run(operation));

        QCOMPARE(m_stack->Pages().size(), 2);
        QVERIFY(isDestination(Mvvm::ViewFactory::BindingContext(m_stack->Pages().last())));
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        QVERIFY(ServiceEntries().isEmpty());
    }

    void photoCaptureOpensWithItsRecord()
    {
        const auto record = Patient(1001);
        const Runtime::Decimal groupId = *Runtime::Decimal::Parse(u"7");

        QVERIFY(Run([record, groupId](auto &s, auto n) { return s.OpenPhotoCaptureAsync(n, record, groupId); }));

        QVERIFY2(ServiceEntries().isEmpty(), qPrintable(ServiceEntries().value(0).second));
        QCOMPARE(m_stack->Pages().size(), 2);
        auto *viewModel = qobject_cast<QoAppMobile::iOS::PhotoCaptureViewModel *>(
            Mvvm::ViewFactory::BindingContext(m_stack->Pages().last()));
        QVERIFY(viewModel);
        QCOMPARE(viewModel->Record(), record);
        // The context identifier is not handed over: the code lookup is asked with 0.
        QCOMPARE(viewModel->ContextId(), Runtime::Decimal());
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        QVERIFY(m_toasts->toasts.isEmpty());
    }

    void missingRecordIsLoggedAndToasted_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("switchedRoute");
        QTest::addColumn<int>("toastKind");
        QTest::addColumn<QString>("toastText");
        QTest::addColumn<bool>("fullDescription");
        const auto tr = [](const char *key) { return TranslateExtension::Translate(QString::fromLatin1(key)); };
        QTest::newRow("identifier the server does not know")
            << Operation([](auto &s, auto n) { return s.OpenPatientByIdentifierAsync(n, "NOPE-404", NoContext); })
            << QString() << 2 << tr("PatientIdentNotFound").arg("NOPE-404") << true;
        QTest::newRow("patient id the server does not know")
            << Operation([](auto &s, auto n) { return s.OpenPatientByIdAsync(n, 987654, NoContext); })
            << QString() << 2 << tr("PatientIdNotFound").arg(987654) << true;
        QTest::newRow("server names no current patient")
            << Operation([](auto &s, auto n) { return s.OpenCurrentPatientAsync(n); })
            << "/api/currentpatient" << 0 << tr("NoCurrentPatient") << false;
        QTest::newRow("dictation without a record")
            << Operation([](auto &s, auto n) { return s.OpenDictationAsync(n, nullptr, AWorkItem(), NoContext); })
            << QString() << 2 << tr("NoPatientRecord") << false;
        QTest::newRow("photo without a record")
            << Operation([](auto &s, auto n) { return s.OpenPhotoCaptureAsync(n, nullptr, NoContext); })
            << QString() << 2 << tr("NoPatientRecord") << false;
        QTest::newRow("patient file without a record")
            << Operation([](auto &s, auto n) { return s.OpenPatientFileAsync(n, nullptr, NoContext); })
            << QString() << 2 << tr("NoPatientRecord") << false;
    }
    void missingRecordIsLoggedAndToasted()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, switchedRoute);
        QFETCH(int, toastKind);
        QFETCH(QString, toastText);
        QFETCH(bool, fullDescription);
        if (!switchedRoute.isEmpty())
            m_fixture.server.Switches().Set(switchedRoute.toStdString(), {.body = "null"});

        const RecordingRemoteLog::Entry entry = RunFailing(operation);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(entry.second.startsWith(QLatin1String("Runtime::NullReferenceException: ")), fullDescription);
        QCOMPARE(m_toasts->toasts.size(), 1);
        QCOMPARE(m_toasts->toasts.first().kind, toastKind);
        QVERIFY(!toastText.isEmpty());
        QCOMPARE(m_toasts->toasts.first().message, toastText);
    }

    void listPagesOpenWithWhatTheyAreHanded_data()
    {
        using QoAppMobile::Core::OptionalList;
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("handedOver");
        const OptionalList<WorkItem> items = WebApis::ShareModels::RecordList<WorkItem>{AWorkItem(), AWorkItem()};
        const OptionalList<DateRangeEntry> entries =
            WebApis::ShareModels::RecordList<DateRangeEntry>{std::make_shared<DateRangeEntry>()};
        QTest::newRow("work-item list")
            << Operation([items](auto &s, auto n) { return s.OpenWorkItemListAsync(n, items); }) << QByteArray("WorkItems")
            << QVariant::fromValue(items);
        QTest::newRow("work-item list without a list")
            << Operation([](auto &s, auto n) { return s.OpenWorkItemListAsync(n, std::nullopt); })
            << QByteArray("WorkItems") << QVariant::fromValue(OptionalList<WorkItem>());
        QTest::newRow("date-range list")
            << Operation([entries](auto &s, auto n) { return s.OpenDateRangeListAsync(n, entries); })
            << QByteArray("Entries") << QVariant::fromValue(entries);
        QTest::newRow("date-range list page, nothing handed over")
            << Operation([](auto &s, auto n) { return s.OpenDateRangeListPageAsync(n); }) << QByteArray("Entries")
            << QVariant::fromValue(OptionalList<DateRangeEntry>());
    }
    void listPagesOpenWithWhatTheyAreHanded()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, handedOver);
        // The pages read their lists again on appearing; held back here, so what shows is
        // what the navigation handed over.
        m_fixture.server.Switches().Set("/api/workitems", {.delay = std::chrono::milliseconds(1000), .body = std::nullopt});
        m_fixture.server.Switches().Set("/api/daterange/", {.delay = std::chrono::milliseconds(1000), .body = std::nullopt});

        QVERIFY(Run(operation));

        QVERIFY2(ServiceEntries().isEmpty(), qPrintable(ServiceEntries().value(0).second));
        QCOMPARE(m_stack->Pages().size(), 2);
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        Mvvm::ViewModelBase *viewModel = Mvvm::ViewFactory::BindingContext(m_stack->Pages().last());
        QVERIFY(property == "WorkItems" ? qobject_cast<QoAppMobile::iOS::WorkItemListViewModel *>(viewModel) != nullptr
                                        : qobject_cast<QoAppMobile::iOS::DateRangeListViewModel *>(viewModel) != nullptr);
        // The very list, the very records.
        const QVariant shown = viewModel->property(property.constData());
        QCOMPARE(shown.metaType(), handedOver.metaType());
        QCOMPARE(shown, handedOver);
        QCOMPARE(shown.value<QVariantList>(), handedOver.value<QVariantList>());
    }

    void failedOpeningIsReported_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("toastKind");
        // A push that fails for another reason than a missing record: logged, and only the
        // search by identifier warns.
        QTest::newRow("patient file, push fails") << Operation([](auto &s, auto) {
            return s.OpenPatientFileAsync(nullptr, Patient(1001), NoContext);
        }) << -1;
        QTest::newRow("patient by identifier, push fails") << Operation([](auto &s, auto) {
            return s.OpenPatientByIdentifierAsync(nullptr, "P-0001", NoContext);
        }) << 3;
    }
    void failedOpeningIsReported()
    {
        QFETCH(Operation, operation);
        QFETCH(int, toastKind);

        const RecordingRemoteLog::Entry entry = RunFailing(operation);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!entry.second.isEmpty());
        if (toastKind < 0) {
            QVERIFY(m_toasts->toasts.isEmpty());
        } else {
            QCOMPARE(m_toasts->toasts.size(), 1);
            QCOMPARE(m_toasts->toasts.first().kind, toastKind);
            QCOMPARE(m_toasts->toasts.first().message,
                     TranslateExtension::Translate("PatientIdentNotFound").arg("P-0001"));
        }
    }

    // A read of the destination's data that fails says so and opens nothing: never "not
    // found", never a list page without its list. A refused sign-in is told and signs out.
    void failedReadOpensNothing_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("fault");
        const std::pair<const char *, Operation> reads[] = {
            {"patient by identifier", [](auto &s, auto n) { return s.OpenPatientByIdentifierAsync(n, "P-0001", NoContext); }},
            {"patient by id", [](auto &s, auto n) { return s.OpenPatientByIdAsync(n, 1001, NoContext); }},
            {"current patient", [](auto &s, auto n) { return s.OpenCurrentPatientAsync(n); }},
            {"user patient list", [](auto &s, auto n) { return s.OpenUserPatientListAsync(n); }},
        };
        const char *routes[] = {"/api/patients/", "/api/patientsbyid/", "/api/currentpatient", "/api/users/current/patients"};
        for (int i = 0; i < 4; ++i) {
            for (const char *fault : {"stalled", "stopped", "500", "sign-in ended"})
                QTest::addRow("%s, server %s", reads[i].first, fault)
                    << reads[i].second << QString::fromLatin1(routes[i]) << QString::fromLatin1(fault);
        }
    }
    void failedReadOpensNothing()
    {
        QFETCH(Operation, operation);
        QFETCH(QString, route);
        QFETCH(QString, fault);
        if (fault == QLatin1String("stalled")) {
            HttpClient::SetInactivityTimeout(std::chrono::milliseconds(1000));
            m_fixture.StallRoute(route.toStdString());
        } else if (fault == QLatin1String("stopped")) {
            m_fixture.StopServer();
        } else if (fault == QLatin1String("500")) {
            m_fixture.FailRoute(route.toStdString(), 500);
        } else {
            m_fixture.EndSignIns();
        }
        const bool refused = fault == QLatin1String("sign-in ended");

        RunFailing(operation);

        HttpClient::SetInactivityTimeout(HttpClient::DefaultInactivityTimeout);
        if (fault == QLatin1String("stopped"))
            QVERIFY(m_fixture.StartServerAgain());
        QCOMPARE(m_toasts->toasts.size(), 1);
        QCOMPARE(m_toasts->toasts.first().kind, ErrorToast);
        QCOMPARE(m_toasts->toasts.first().message,
                 TranslateExtension::Translate(refused ? "SignInExpired" : "ServerUnreachable"));
        QCOMPARE(m_fixture.session->IsAuthenticated(), !refused);
    }

    // Back pressed while the search waits for a slow server: whatever the server answers, the
    // page that asked is gone and nothing shows up on the one the doctor went back to.
    void leftPageSaysNothing_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<int>("status");
        QTest::newRow("an identifier the server does not know") << "NOPE-404" << 0;
        QTest::newRow("a patient the server finds") << "P-0001" << 0;
        QTest::newRow("a server answering an error") << "P-0001" << 500;
    }
    void leftPageSaysNothing()
    {
        QFETCH(QString, identifier);
        QFETCH(int, status);
        m_fixture.server.Switches().Set("/api/patients/", {.delay = std::chrono::milliseconds(500), .status = status,
                                                           .body = std::nullopt});
        QCoro::waitFor(CallerNavigation()->PushAsync(Mvvm::ViewFactory::CreatePage<RootViewModel>(), false));
        const Navigation leftPage = Mvvm::ViewFactory::BindingContext(m_stack->Pages().last())->Navigation();
        ApplicationContext::Instance().SetIsNavigating(true);

        QCoro::Task<bool> search = m_service->OpenPatientByIdentifierAsync(leftPage, identifier, NoContext);
        QCoro::waitFor(m_stack->PopAsync(false));
        QVERIFY(WaitFor(std::move(search)));

        QCOMPARE(m_stack->Pages().size(), 1);
        QVERIFY(m_toasts->toasts.isEmpty());
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        QCOMPARE(ServiceEntries().size(), 1);
    }

    void opensThePageWithTheDataHandedOver_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Check>("check");
        using QoAppMobile::iOS::GroupListViewModel;
        using QoAppMobile::iOS::PatientListViewModel;
        const Runtime::Decimal group = *Runtime::Decimal::Parse(u"2.50");
        const auto given = Patient(1017);
        const QoAppMobile::Core::OptionalList<PatientRecord> groupPatients({Patient(1011), Patient(1012)});

        QTest::newRow("patient by identifier")
            << Operation([](auto &s, auto n) { return s.OpenPatientByIdentifierAsync(n, "P-0003", NoContext); })
            << PatientFile(1003, 1003, NoContext, "-1");
        QTest::newRow("patient by id")
            << Operation([group](auto &s, auto n) { return s.OpenPatientByIdAsync(n, 1002, group); })
            << PatientFile(1002, 1002, group, "2.50");
        QTest::newRow("current patient") << Operation([](auto &s, auto n) { return s.OpenCurrentPatientAsync(n); })
                                         << PatientFile(1004, 1004, 0, "0");
        QTest::newRow("patient file") << Operation([given](auto &s, auto n) {
            return s.OpenPatientFileAsync(n, given, NoContext);
        }) << Check([given](Mvvm::ViewModelBase *shown) {
            auto *file = As<QoAppMobile::iOS::PatientFileViewModel>(shown);
            QVERIFY(file);
            QCOMPARE(file->Record(), given);
            QCOMPARE(file->PatientNumber, 1017);
            QCOMPARE(file->ContextId.ToString(), QStringLiteral("-1"));
        });
        QTest::newRow("user patient list")
            << Operation([](auto &s, auto n) { return s.OpenUserPatientListAsync(n); })
            << Check([](Mvvm::ViewModelBase *shown) {
                   auto *list = As<PatientListViewModel>(shown);
                   QVERIFY(list);
                   QVERIFY(list->Patients());
                   QCOMPARE(list->Patients()->size(), 10);
                   QCOMPARE(list->Patients()->first()->PatientId, 1001);
                   QCOMPARE(list->ListMode, 1);
                   QCOMPARE(list->GroupId(), Runtime::Decimal(0));
                   QCOMPARE(ApplicationContext::Instance().PatientList(), list->Patients());
               });
        QTest::newRow("group patient list")
            << Operation([group, groupPatients](auto &s, auto n) { return s.OpenGroupPatientListAsync(n, group, groupPatients); })
            << Check([groupPatients](Mvvm::ViewModelBase *shown) {
                   auto *list = As<PatientListViewModel>(shown);
                   QVERIFY(list);
                   QCOMPARE(list->Patients(), groupPatients);
                   QCOMPARE(list->GroupId().ToString(), QStringLiteral("2.50"));
                   QCOMPARE(list->ListMode, -1);
               });
        for (const char *name : {"group list", "group list page"}) {
            const Operation open = name == QByteArray("group list")
                ? Operation([](auto &s, auto n) { return s.OpenGroupListAsync(n); })
                : Operation([](auto &s, auto n) { return s.OpenGroupListPageAsync(n); });
            QTest::newRow(name) << open << Check([](Mvvm::ViewModelBase *shown) {
                auto *groups = As<GroupListViewModel>(shown);
                QVERIFY(groups);
                // Nothing is handed over: the page reads the groups when it appears.
                QTRY_VERIFY(groups->Groups().has_value());
                QCOMPARE(groups->Groups()->size(), 4);
            });
        }
    }
    void opensThePageWithTheDataHandedOver()
    {
        QFETCH(Operation, operation);
        QFETCH(Check, check);

        QCOMPARE(Run(operation), true);

        QCOMPARE(m_stack->Pages().size(), 2);
        QVERIFY(ApplicationContext::Instance().IsNavigating());
        QVERIFY(ServiceEntries().isEmpty());
        QVERIFY(m_toasts->toasts.isEmpty());
        check(Mvvm::ViewFactory::BindingContext(m_stack->Pages().last()));
    }
};

QTEST_MAIN(TestAppNavigationService)
#include "tst_appnavigationservice.moc"
