// SPDX-License-Identifier: MIT
// Every page of the app, shown in the app's main window, keeps the page rules; and the rules
// find each kind of fault they are there for.
#include "app/mobileapp.h"
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/screens/daterangelist/daterangelistviewmodel.h"
#include "app/screens/dictation/dictationviewmodel.h"
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/patientsearch/patientsearchviewmodel.h"
#include "app/screens/photocapture/photocaptureviewmodel.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "app/screens/workitemlist/workitemlistviewmodel.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "tests/app/appfixture.h"
#include "tests/app/pagerules.h"
#include "tests/app/samplepatient.h"
#include "webapi/codelookupservice.h"
#include "webapi/grouplistservice.h"

#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace QoAppMobile::iOS;

using CreatePage = std::function<std::unique_ptr<QQuickItem>()>;
using Prepare = std::function<void(QObject &viewModel)>;
using Rule = std::function<QStringList(QQuickWindow &, QQuickItem &)>;
Q_DECLARE_METATYPE(CreatePage)
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Rule)

namespace {
/// The page under the one tested, so that the tested one has a way back.
class RootViewModel : public Mvvm::ViewModelBase
{
};

template <class ViewModel>
CreatePage PageOf()
{
    return [] { return Mvvm::ViewFactory::CreatePage<ViewModel>(); };
}

Prepare Set(std::initializer_list<std::pair<const char *, QVariant>> properties)
{
    const QList<std::pair<const char *, QVariant>> kept(properties);
    return [kept](QObject &viewModel) {
        for (const auto &[name, value] : kept)
            viewModel.setProperty(name, value);
    };
}

// Hands `patient` (and `workItem` with its text) over as the navigation service does.
Prepare HandOver(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord> patient,
                 std::shared_ptr<TornelAppsDoctorWebApi::WorkItem> workItem = nullptr)
{
    return [patient, workItem](QObject &viewModel) {
        viewModel.setProperty("Record", QVariant::fromValue(patient));
        if (workItem) {
            viewModel.setProperty("WorkItem", QVariant::fromValue(workItem));
            viewModel.setProperty("WorkItemText", workItem->Text2);
        }
    };
}

Rule Only(QStringList (*rule)(QQuickItem &))
{
    return [rule](QQuickWindow &, QQuickItem &root) { return rule(root); };
}
} // namespace

class TestPageRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_pageHost = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
        m_app->container->Register<TornelAppsDoctorWebApi::ICodeLookupService, TornelAppsDoctorWebApi::CodeLookupService>();
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        IOS::Forms::Init();
        MobileApp::CreateRootPage();
        Mvvm::ViewFactory::Register<RootViewModel>(QUrl::fromLocalFile(QFINDTESTDATA("data/RootPage.qml")));

        // The app's own window: its palette and font are what the pages are drawn with.
        QQmlComponent component(IOS::Forms::Engine(), PageLayout(u"MainWindow"));
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        m_pageHost = m_window->findChild<QQuickItem *>(QStringLiteral("pageHost"));
        QVERIFY(m_pageHost);
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void init() { m_app->Reset(); }
    void cleanupTestCase()
    {
        // The context's own loads end before the server goes.
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().AccentColor().isNull());
        m_window.reset();
        m_app.reset();
    }

    // Adding a page is one row here: `handOver` is what the opening screen gives the view
    // model before the page is pushed, `prepare` what is set once it shows.
    void pageKeepsTheRules_data()
    {
        QTest::addColumn<CreatePage>("createPage");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Prepare>("handOver");
        QTest::addColumn<Prepare>("prepare");
        QTest::newRow("login, empty") << PageOf<LoginViewModel>() << false << Prepare() << Prepare();
        QTest::newRow("login, filled in") << PageOf<LoginViewModel>() << false << Prepare()
                                          << Set({{"UserName", "doctor"}, {"Password", "demo1234"}});
        QTest::newRow("login, signed in") << PageOf<LoginViewModel>() << true << Prepare() << Prepare();
        QTest::newRow("settings") << PageOf<SettingsViewModel>() << false << Prepare() << Prepare();
        QTest::newRow("home") << PageOf<HomeViewModel>() << true << Prepare() << Prepare();
        QTest::newRow("home, light accent colour") << PageOf<HomeViewModel>() << true << Prepare()
                                                   << Set({{"HomeAccentColor", QColor(0xFFEB3B)}});
        QTest::newRow("search, nothing typed") << PageOf<PatientSearchViewModel>() << true << Prepare() << Prepare();
        QTest::newRow("search, typed") << PageOf<PatientSearchViewModel>() << true << Prepare()
                                       << Set({{"PatientIdentifier", "P-0001"}});
        QTest::newRow("doctor's patient list") << PageOf<PatientListViewModel>() << true
                                               << Set({{"ListMode", PatientListViewModel::OwnListMode}}) << Prepare();
        QTest::newRow("group list") << PageOf<GroupListViewModel>() << true << Prepare() << Prepare();
        QTest::newRow("a group's patient list") << PageOf<PatientListViewModel>() << true
                                                << Set({{"GroupId", QVariant::fromValue(Runtime::Decimal(1))}})
                                                << Prepare();
        QTest::newRow("patient file, with a reference") << PageOf<PatientFileViewModel>() << false
                                                        << HandOver(SamplePatient(QStringLiteral("R05000"))) << Prepare();
        QTest::newRow("patient file, empty reference") << PageOf<PatientFileViewModel>() << false
                                                       << HandOver(SamplePatient(QString())) << Prepare();
        QTest::newRow("work-item list") << PageOf<WorkItemListViewModel>() << true << Prepare() << Prepare();
        QTest::newRow("date-range list") << PageOf<DateRangeListViewModel>() << true << Prepare() << Prepare();
        auto workItem = std::make_shared<TornelAppsDoctorWebApi::WorkItem>();
        workItem->Text2 = QStringLiteral("Arztbrief Entlassung");
        QTest::newRow("dictation, idle") << PageOf<DictationViewModel>() << true << HandOver(SamplePatient(QString()))
                                         << Prepare();
        QTest::newRow("dictation, work item") << PageOf<DictationViewModel>() << true
                                              << HandOver(SamplePatient(QString()), workItem) << Prepare();
        QTest::newRow("photo, placeholder") << PageOf<PhotoCaptureViewModel>() << true
                                            << HandOver(SamplePatient(QString())) << Prepare();
    }
    void pageKeepsTheRules()
    {
        QFETCH(CreatePage, createPage);
        QFETCH(bool, signedIn);
        QFETCH(Prepare, handOver);
        QFETCH(Prepare, prepare);
        if (signedIn)
            QCOMPARE(m_app->SignIn(), 0);
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<RootViewModel>());
        stack.View()->setParentItem(m_pageHost);
        std::unique_ptr<QQuickItem> page = createPage();
        QObject *viewModel = Mvvm::ViewFactory::BindingContext(page.get());
        QVERIFY(viewModel);
        if (handOver)
            handOver(*viewModel);
        QCoro::waitFor(stack.PushAsync(std::move(page), false));
        if (prepare)
            prepare(*viewModel);
        // The page's own reads end before it is measured.
        for (const char *flag : {"IsBusy", "IsLoading", "IsWorking"})
            QTRY_VERIFY2(!viewModel->property(flag).toBool(), flag);

        const QStringList faults = PageRules::Check(*m_window, *stack.View());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Escape goes back, wherever the focus is on the page.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(stack.Pages().size(), 1);
    }

    void rulesFindTheirFaults_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<int>("faults");
        const Rule contrast = &PageRules::CheckContrast;
        const Rule tabOrder = &PageRules::CheckTabOrder;
        const QByteArray kept = "Label { text: \"Name\"; color: \"#222222\" }\n"
                                "TextField { focus: true; Layout.preferredHeight: 48 }\n"
                                "Button { text: \"Go\"; Layout.preferredHeight: 48 }";
        QTest::newRow("touch targets kept") << kept << Only(&PageRules::CheckTouchTargets) << 0;
        QTest::newRow("low button") << QByteArray("Button { text: \"Go\"; Layout.preferredHeight: 40 }\n")
                                    << Only(&PageRules::CheckTouchTargets) << 1;
        QTest::newRow("low tappable row") << QByteArray("Rectangle { height: 30; width: 300; TapHandler {} }")
                                          << Only(&PageRules::CheckTouchTargets) << 1;
        QTest::newRow("narrow icon button") << QByteArray("ToolButton { width: 32; height: 48 }")
                                            << Only(&PageRules::CheckTouchTargets) << 1;
        QTest::newRow("text sizes kept") << kept << Only(&PageRules::CheckTextSizes) << 0;
        QTest::newRow("small text") << QByteArray("Label { text: \"v1.0\"; font.pixelSize: 12 }\n")
                                    << Only(&PageRules::CheckTextSizes) << 1;
        QTest::newRow("contrast kept") << kept << contrast << 0;
        QTest::newRow("pale text") << QByteArray("Label { text: \"Pale\"; color: \"#999999\" }\n") << contrast << 1;
        QTest::newRow("text faded by opacity")
            << QByteArray("Item { opacity: 0.4; implicitHeight: 30; Label { text: \"Faded\"; color: \"#000000\" } }\n")
            << contrast << 1;
        QTest::newRow("white text on a pale band")
            << QByteArray("Rectangle { color: \"#B0BEC5\"; implicitWidth: 200; implicitHeight: 40; Label { text: \"Band\"; color: \"white\" } }\n")
            << contrast << 1;
        QTest::newRow("tab order kept") << kept << tabOrder << 0;
        QTest::newRow("tab order against reading order") << QByteArray("Item { implicitHeight: 180; Layout.fillWidth: true\n"
                                                                        "  TextField { y: 0; width: 200; height: 48 }\n"
                                                                        "  TextField { y: 120; width: 200; height: 48 }\n"
                                                                        "  TextField { y: 60; width: 200; height: 48 } }")
                                                           << tabOrder << 1;
        QTest::newRow("list handing Tab to its rows")
            << QByteArray("TextField { Layout.preferredHeight: 48 }\n"
                          "ListView { activeFocusOnTab: true; model: 3; implicitHeight: 150; Layout.fillWidth: true\n"
                          "  delegate: Rectangle { width: 300; height: 48; activeFocusOnTab: true } }")
            << tabOrder << 0;
        QTest::newRow("control Tab skips") << QByteArray("TextField {}\n"
                                                      "TextField { Keys.onTabPressed: event => event.accepted = true }")
                                          << tabOrder << 1;
    }
    void rulesFindTheirFaults()
    {
        QFETCH(QByteArray, layout);
        QFETCH(Rule, rule);
        QFETCH(int, faults);
        QQmlComponent component(IOS::Forms::Engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
                          "Pane { anchors.fill: parent; ColumnLayout { width: 300\n" + layout + "\n} }",
                          QUrl(QStringLiteral("qrc:/rulefixture.qml")));
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(page, qPrintable(component.errorString()));
        page->setParentItem(m_pageHost);

        const QStringList found = rule(*m_window, *page);
        QVERIFY2(found.size() == faults, qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPageRules)
#include "tst_pagerules.moc"
