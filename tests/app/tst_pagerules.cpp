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
#include "platform/toast/toastmodel.h"
#include "tests/app/appfixture.h"
#include "tests/app/pageitems.h"
#include "tests/app/pagerules.h"
#include "tests/app/pagescan.h"
#include "tests/app/samplepatient.h"
#include "webapi/codelookupservice.h"
#include "webapi/grouplistservice.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QtQuickTest/quicktest.h>
#include <QQuickWindow>
#include <QTest>

#include <functional>

using namespace QoAppMobile::iOS;

using CreatePage = std::function<std::unique_ptr<QQuickItem>()>;
using Prepare = std::function<void(QObject &viewModel)>;
using Rule = std::function<QStringList(QQuickWindow &, QQuickItem &)>;
// The three function types become metatypes, so they can be columns of the QTest data tables and
// be read back with QFETCH.
Q_DECLARE_METATYPE(CreatePage)
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(Rule)

namespace {
/// The page under the one tested, so that the tested one has a way back.
class RootViewModel : public Mvvm::ViewModelBase
{
};

// The page is built only when the returned factory is called in the test function, not while the
// data table is filled.
template <class ViewModel>
CreatePage PageOf()
{
    return [] { return Mvvm::ViewFactory::CreatePage<ViewModel>(); };
}

// The initializer list's backing array ends when Set returns, so the pairs are copied into a QList
// that the lambda captures by value. QObject::setProperty with a name the view model does not
// declare adds a dynamic property rather than failing.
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
    // Record is always set, even to a null patient; WorkItem and WorkItemText are set only when a
    // work item is passed, so rows without one leave them untouched.
    return [patient, workItem](QObject &viewModel) {
        viewModel.setProperty("Record", QVariant::fromValue(patient));
        if (workItem) {
            viewModel.setProperty("WorkItem", QVariant::fromValue(workItem));
            viewModel.setProperty("WorkItemText", workItem->Text2);
        }
    };
}

// Adapts a rule that needs only the root item to the Rule signature by dropping the window
// argument.
Rule Only(QStringList (*rule)(QQuickItem &))
{
    return [rule](QQuickWindow &, QQuickItem &root) { return rule(root); };
}

// Toasts are looked up by object name under the window's content item, not under the page.
QList<QQuickItem *> Toasts(QQuickWindow &window)
{
    return FindAll(window.contentItem(), QStringLiteral("toast"));
}

/// Shows one toast of each kind in `kinds` for as long as it lives.
class ShownToasts
{
public:
    // Each kind adds one toast to the shared singleton model, all with the same fixed title and
    // message. The returned ids are kept so that the destructor removes exactly these toasts and
    // no others.
    explicit ShownToasts(std::initializer_list<Toast::ToastKind> kinds)
    {
        for (Toast::ToastKind kind : kinds)
            m_ids.append(Toast::ToastModel::Instance()->Add(kind, QStringLiteral("Nicht gesendet"),
                                                            QStringLiteral("Der Server hat die Aufnahme nicht angenommen.")));
    }
    // Removal at scope exit lets the caller then wait for the toasts to leave the window. Because
    // the model is a singleton, toasts left in it would still be there in later rows.
    ~ShownToasts()
    {
        for (quint64 id : m_ids)
            Toast::ToastModel::Instance()->Remove(id);
    }

private:
    // Ids of the toasts this object added, in the order they were added.
    QList<quint64> m_ids;
};
} // namespace

// All rows share one fixture, one window and one page host. init resets the fixture before each
// row, and cleanup puts the window back to its default size after each row.
class TestPageRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    // The app's main window, built from the MainWindow layout; it is deleted before the fixture in
    // cleanupTestCase.
    std::unique_ptr<QQuickWindow> m_window;
    // Item named "pageHost" inside m_window. Each page or navigation stack under test is parented
    // to it, so it is drawn in the window; it is not owned here.
    QQuickItem *m_pageHost = nullptr;

    // SCREENSHOT_DIR is a string-literal macro joined to the file pattern at compile time; mkpath
    // creates the folder when it is missing, and a failed save marks the test failed.
    void SaveScreenshot(const QString &name) const
    {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        QVERIFY(m_window->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name)));
    }

    // Has the server answer the signed-in user's record with this name.
    Prepare AnswerUser(const QString &firstName, const QString &lastName)
    {
        // The lambda ignores the view model and rewrites the server's answer for the current user.
        // It therefore has to run before the page loads that user, which is why the long-name row
        // passes it as handOver rather than prepare. For example, ("Henrik", "Lindqvist-Øberg")
        // gives a body with those two names, and toStdString encodes the Ø as UTF-8.
        return [this, firstName, lastName](QObject &) {
            Hospital::RouteSwitch user;
            user.body = QStringLiteral(R"({"text1": "user", "firstName": "%1", "lastName": "%2"})")
                            .arg(firstName, lastName)
                            .toStdString();
            // The route is keyed by its path, so a later Set for the same path replaces this
            // answer.
            m_app->server.Switches().Set("/api/users/current", user);
        };
    }

private Q_SLOTS:
    // Setup order matters: the fixture must start before services are registered, the style must
    // be set before any control is created, and Forms must be initialised before its engine builds
    // the window.
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        // A fixture that failed to start fails the whole test case here.
        QVERIFY(m_app->started);
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
        m_app->container->Register<TornelAppsDoctorWebApi::ICodeLookupService, TornelAppsDoctorWebApi::CodeLookupService>();
        // QQuickStyle::setStyle has effect only before the first Qt Quick Controls type is loaded,
        // so it comes before any component is created.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        IOS::Forms::Init();
        MobileApp::CreateRootPage();
        // Registering RootViewModel with a local test file lets CreatePage<RootViewModel> build
        // the page that sits under each tested page.
        Mvvm::ViewFactory::Register<RootViewModel>(QUrl::fromLocalFile(QFINDTESTDATA("data/RootPage.qml")));

        // The app's own window: its palette and font are what the pages are drawn with.
        QQmlComponent component(IOS::Forms::Engine(), PageLayout(u"MainWindow"));
        // If the root object is not a QQuickWindow, qobject_cast gives null, and the next check
        // fails with the component's errors.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(m_window, qPrintable(component.errorString()));
        // findChild searches the window's whole QObject tree, not only its direct children.
        m_pageHost = m_window->findChild<QQuickItem *>(QStringLiteral("pageHost"));
        QVERIFY(m_pageHost);
        // Focus checks and key clicks need an active window, so the test waits until the window
        // system has activated it.
        m_window->show();
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // Each row starts from a reset fixture, so server answers and sign-in state from one row do
    // not reach the next.
    void init() { m_app->Reset(); }
    void cleanup()
    {
        // Rows that do not resize the window themselves, such as those of rulesFindTheirFaults,
        // are then measured at 400x760, even after a 320x480 row.
        m_window->resize(400, 760);
    }
    // The wait below lets the application context finish its own loads while the server still
    // runs; the window is deleted before the fixture that owns that server.
    void cleanupTestCase()
    {
        // The context's own loads end before the server goes.
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().AccentColor().isNull());
        m_window.reset();
        m_app.reset();
    }

    // Adding a page is one row here, made at both window sizes: `handOver` is what the opening
    // screen gives the view model before the page is pushed, `prepare` what is set once it
    // shows. A row at the small size may save the page (`screenshot`), and the page under two
    // toasts (`toastScreenshot`), as PNGs.
    void pageKeepsTheRules_data()
    {
        // The size column is filled by the row helper, so each page is listed once and still runs
        // at both sizes.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<CreatePage>("createPage");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Prepare>("handOver");
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("screenshot");
        QTest::addColumn<QString>("toastScreenshot");
        // Each call adds two rows, and only the small one keeps the screenshot names. For example,
        // row("home", ..., "home-small") adds "home, 400x760", which saves nothing, and "home,
        // 320x480", which saves home-small.png.
        const auto row = [](const char *name, const CreatePage &createPage, bool signedIn, const Prepare &handOver,
                            const Prepare &prepare, const QString &screenshot = {}, const QString &toastScreenshot = {}) {
            QTest::addRow("%s, 400x760", name) << QSize(400, 760) << createPage << signedIn << handOver << prepare
                                               << QString() << QString();
            QTest::addRow("%s, 320x480", name) << QSize(320, 480) << createPage << signedIn << handOver << prepare
                                               << screenshot << toastScreenshot;
        };
        row("login, empty", PageOf<LoginViewModel>(), false, {}, {});
        // Set after the page shows, so the fields are filled the way a user would have typed them.
        row("login, filled in", PageOf<LoginViewModel>(), false, {}, Set({{"UserName", "doctor"}, {"Password", "demo1234"}}));
        row("login, signed in", PageOf<LoginViewModel>(), true, {}, {});
        row("settings", PageOf<SettingsViewModel>(), false, {}, {});
        row("home", PageOf<HomeViewModel>(), true, {}, {}, QStringLiteral("home-small"));
        // The accent is set through prepare, so it replaces whatever colour the page loaded.
        row("home, light accent colour", PageOf<HomeViewModel>(), true, {}, Set({{"HomeAccentColor", QColor(0xFFEB3B)}}));
        // The demo's ward user, whose name is longer than a small phone's line.
        row("home, a long name", PageOf<HomeViewModel>(), true, AnswerUser(QStringLiteral("Henrik"), QStringLiteral("Lindqvist-Øberg")), {});
        row("search, nothing typed", PageOf<PatientSearchViewModel>(), true, {}, {});
        row("search, typed", PageOf<PatientSearchViewModel>(), true, {}, Set({{"PatientIdentifier", "P-0001"}}));
        // The list mode is handed over before the push, because it decides what the page loads.
        row("doctor's patient list", PageOf<PatientListViewModel>(), true,
            Set({{"ListMode", PatientListViewModel::OwnListMode}}), {});
        row("group list", PageOf<GroupListViewModel>(), true, {}, {});
        // The group id is wrapped as a Runtime::Decimal in a QVariant, the type this property is
        // given here.
        row("a group's patient list", PageOf<PatientListViewModel>(), true,
            Set({{"GroupId", QVariant::fromValue(Runtime::Decimal(1))}}), {});
        // The patient-file rows run signed out; the first one also saves the small page under two
        // toasts.
        row("patient file, with a reference", PageOf<PatientFileViewModel>(), false,
            HandOver(SamplePatient(QStringLiteral("R05000"))), {}, QString(), QStringLiteral("patientfile-toast-small"));
        row("patient file, empty reference", PageOf<PatientFileViewModel>(), false, HandOver(SamplePatient(QString())), {});
        row("work-item list", PageOf<WorkItemListViewModel>(), true, {}, {});
        row("date-range list", PageOf<DateRangeListViewModel>(), true, {}, {});
        // One work item, with its text, is shared by the dictation row that hands it over.
        auto workItem = std::make_shared<TornelAppsDoctorWebApi::WorkItem>();
        workItem->Text2 = QStringLiteral("Arztbrief Entlassung");
        row("dictation, idle", PageOf<DictationViewModel>(), true, HandOver(SamplePatient(QString())), {});
        row("dictation, work item", PageOf<DictationViewModel>(), true, HandOver(SamplePatient(QString()), workItem), {});
        row("photo, placeholder", PageOf<PhotoCaptureViewModel>(), true, HandOver(SamplePatient(QString())), {});
    }
    // The row's steps run in a fixed order: size the window, sign in if the row asks, hand over,
    // push, check focus on show, prepare, wait for loads to end, check the rules, show toasts,
    // then go back with Escape.
    void pageKeepsTheRules()
    {
        QFETCH(QSize, size);
        QFETCH(CreatePage, createPage);
        QFETCH(bool, signedIn);
        QFETCH(Prepare, handOver);
        QFETCH(Prepare, prepare);
        QFETCH(QString, screenshot);
        QFETCH(QString, toastScreenshot);
        // A resize reaches the window system asynchronously, so the test waits until the window
        // reports the new size.
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        if (signedIn) {
            // Sign-in is expected to return 0.
            QCOMPARE(m_app->SignIn(), 0);
            // As the app has them once signed in: a page measured first in a run finds them too.
            QCoro::waitFor(QoAppMobile::Core::ApplicationContext::Instance().LoadReferenceDataAsync());
        }
        // The stack starts with the root page, so the tested page has a page to go back to; its
        // view is parented to the host to be drawn in the app's window.
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<RootViewModel>());
        stack.View()->setParentItem(m_pageHost);
        std::unique_ptr<QQuickItem> page = createPage();
        // The view model is taken from the page before the push, so handOver can give it its data
        // before the page appears.
        QObject *viewModel = Mvvm::ViewFactory::BindingContext(page.get());
        QVERIFY(viewModel);
        if (handOver)
            handOver(*viewModel);
        QCoro::waitFor(stack.PushAsync(std::move(page), false));
        // Focus on show is checked right after the push, before prepare can move the focus.
        QStringList faults = PageRules::CheckFocusOnShow(*m_window, *stack.Pages().last());
        if (prepare)
            prepare(*viewModel);
        // The page's own reads end before it is measured.
        for (const char *flag : {"IsBusy", "IsLoading", "IsWorking"})
            QTRY_VERIFY2(!viewModel->property(flag).toBool(), flag);

        // Waiting for polish lets layouts settle before the screenshot and the measurements.
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        if (!screenshot.isEmpty())
            SaveScreenshot(screenshot);
        // The rules are checked on the whole stack view, navigation bar included, not only on the
        // pushed page.
        faults += PageRules::Check(*m_window, *stack.View());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Toasts, stacked, come and go over the page and move none of its controls; they leave
        // the navigation bar with the way back free, and the page's controls where the page has
        // room for them, and keep the rules themselves.
        const PageRules::Places places = PageRules::ControlPlaces(*stack.View());
        {
            // This block scopes the two toasts: they are removed at its closing brace.
            const ShownToasts shown{Toast::ToastKind::Information, Toast::ToastKind::Error};
            QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
            const QList<QQuickItem *> toasts = Toasts(*m_window);
            // Exactly two toasts must be found: one Information and one Error.
            QCOMPARE(toasts.size(), 2);
            if (!toastScreenshot.isEmpty())
                SaveScreenshot(toastScreenshot);
            // faults is reassigned because the earlier faults were already checked and found
            // empty.
            faults = PageRules::CheckUnmoved(places);
            auto *bar = stack.View()->property("header").value<QQuickItem *>();
            QVERIFY(bar);
            faults += PageRules::CheckUncovered(*bar, toasts);
            // barBottom is the bar's lower edge in scene coordinates. With a bar at y 0 that is 44
            // high in a 760-high window, toasts must fit in the rectangle from y 44 to 760, which
            // is 716 high and as wide as the window.
            const qreal barBottom = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())).bottom();
            faults += PageRules::CheckToastsPlaced(*stack.Pages().last(), toasts,
                                                   QRectF(0, barBottom, m_window->width(), m_window->height() - barBottom));
            for (QQuickItem *toast : toasts) {
                // Each toast must keep the text-size and contrast rules itself, and be shown whole
                // rather than cut off by the window or its parents.
                faults += PageRules::CheckTextSizes(*toast) + PageRules::CheckContrast(*m_window, *toast);
                if (!PageRules::Scan::WhollyShown(toast))
                    faults += PageRules::Scan::Describe(toast) + QStringLiteral(" is cut off");
            }
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        }
        // The toasts leave the window only after ShownToasts has removed them, so the test waits
        // for that first.
        QTRY_VERIFY(Toasts(*m_window).isEmpty());
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        // Once the toasts have gone, every control must be back at its recorded place.
        faults = PageRules::CheckUnmoved(places);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Escape goes back, wherever the focus is on the page.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        // Only the root page is left once Escape has gone back.
        QTRY_COMPARE(stack.Pages().size(), 1);
    }

    // The server chooses the home band's colour; every kind of toast stays distinct from it.
    void toastsStandOutFromTheHomeBand_data()
    {
        // The accents include pure white and pure black, so toasts are tried against both ends of
        // lightness.
        QTest::addColumn<QColor>("accent");
        for (const char *accent : {"#00796B", "#1565C0", "#2E7D32", "#C62828", "#E65100", "#FFFFFF", "#000000", "#FFEB3B", "#263238", "#ECEFF1"})
            QTest::newRow(accent) << QColor(QLatin1String(accent));
    }
    void toastsStandOutFromTheHomeBand()
    {
        QFETCH(QColor, accent);
        // The home page is the stack's root here; no page is pushed.
        QCOMPARE(m_app->SignIn(), 0);
        Mvvm::NavigationPage stack(*IOS::Forms::Engine(), Mvvm::ViewFactory::CreatePage<HomeViewModel>());
        stack.View()->setParentItem(m_pageHost);
        QObject *viewModel = Mvvm::ViewFactory::BindingContext(stack.Pages().last());
        // The colour is set only once the page has finished its load.
        QTRY_VERIFY(!viewModel->property("IsBusy").toBool());
        viewModel->setProperty("HomeAccentColor", accent);
        QQuickItem *band = FindItem(stack.View(), QStringLiteral("band"));
        QVERIFY(band);
        // The toasts are measured only once the band shows exactly the accent that was set.
        QTRY_COMPARE(band->property("color").value<QColor>(), accent);

        // All four toast kinds are shown at once, and each is checked against the band.
        const ShownToasts shown{Toast::ToastKind::Information, Toast::ToastKind::Success, Toast::ToastKind::Error,
                                Toast::ToastKind::Warning};
        QVERIFY(QQuickTest::qWaitForPolish(m_window.get()));
        const QList<QQuickItem *> toasts = Toasts(*m_window);
        QCOMPARE(toasts.size(), 4);
        QStringList faults;
        for (QQuickItem *toast : toasts)
            faults += PageRules::CheckStandsOut(*m_window, *toast, accent);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Each row places a QML snippet inside a 300-wide ColumnLayout, runs one rule on it and states
    // exactly how many faults that rule must find.
    void rulesFindTheirFaults_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<int>("faults");
        const Rule contrast = &PageRules::CheckContrast;
        const Rule tabOrder = &PageRules::CheckTabOrder;
        // This layout keeps every rule it is used with, so each of those rows expects 0 faults.
        const QByteArray kept = "Label { text: \"Name\"; color: \"#222222\" }\n"
                                "TextField { focus: true; Layout.preferredHeight: 48 }\n"
                                "Button { text: \"Go\"; Layout.preferredHeight: 48 }";
        QTest::newRow("touch targets kept") << kept << Only(&PageRules::CheckTouchTargets) << 0;
        // A button 40 high gives one touch-target fault; the 48-high button in kept gives none.
        QTest::newRow("low button") << QByteArray("Button { text: \"Go\"; Layout.preferredHeight: 40 }\n")
                                    << Only(&PageRules::CheckTouchTargets) << 1;
        // A tappable row 30 high is flagged, even though it is 300 wide.
        QTest::newRow("low tappable row") << QByteArray("Rectangle { height: 30; width: 300; TapHandler {} }")
                                          << Only(&PageRules::CheckTouchTargets) << 1;
        // A control 48 high but only 32 wide is flagged for its width.
        QTest::newRow("narrow icon button") << QByteArray("ToolButton { width: 32; height: 48 }")
                                            << Only(&PageRules::CheckTouchTargets) << 1;
        QTest::newRow("text sizes kept") << kept << Only(&PageRules::CheckTextSizes) << 0;
        // Text at 12 pixels gives one fault.
        QTest::newRow("small text") << QByteArray("Label { text: \"v1.0\"; font.pixelSize: 12 }\n")
                                    << Only(&PageRules::CheckTextSizes) << 1;
        QTest::newRow("contrast kept") << kept << contrast << 0;
        QTest::newRow("pale text") << QByteArray("Label { text: \"Pale\"; color: \"#999999\" }\n") << contrast << 1;
        // The label's own colour is black, but the 0.4 opacity of its parent fades it, and the
        // rule counts that fading.
        QTest::newRow("text faded by opacity")
            << QByteArray("Item { opacity: 0.4; implicitHeight: 30; Label { text: \"Faded\"; color: \"#000000\" } }\n")
            << contrast << 1;
        // White text is measured against the band it sits on, not against the page's background.
        QTest::newRow("white text on a pale band")
            << QByteArray("Rectangle { color: \"#B0BEC5\"; implicitWidth: 200; implicitHeight: 40; Label { text: \"Band\"; color: \"white\" } }\n")
            << contrast << 1;
        QTest::newRow("tab order kept") << kept << tabOrder << 0;
        // The fields are declared at y 0, 120 and 60, so Tab goes 0, 120, 60 while reading order
        // is 0, 60, 120: one fault.
        QTest::newRow("tab order against reading order") << QByteArray("Item { implicitHeight: 180; Layout.fillWidth: true\n"
                                                                        "  TextField { y: 0; width: 200; height: 48 }\n"
                                                                        "  TextField { y: 120; width: 200; height: 48 }\n"
                                                                        "  TextField { y: 60; width: 200; height: 48 } }")
                                                           << tabOrder << 1;
        // Each row moves the list's current index to itself when it gets focus, so the highlight
        // follows the focus and the row expects no fault.
        QTest::newRow("list handing Tab to its rows")
            << QByteArray("TextField { Layout.preferredHeight: 48 }\n"
                          "ListView { activeFocusOnTab: true; model: 3; implicitHeight: 150; Layout.fillWidth: true\n"
                          "  delegate: Rectangle { width: 300; height: 48; activeFocusOnTab: true\n"
                          "    onActiveFocusChanged: if (activeFocus) ListView.view.currentIndex = index } }")
            << tabOrder << 0;
        // Row 0 stays highlighted when the focus moves to another row, so the highlight and the
        // focus part: one fault.
        QTest::newRow("row focused, another highlighted")
            << QByteArray("TextField { Layout.preferredHeight: 48 }\n"
                          "ListView { activeFocusOnTab: true; model: 3; implicitHeight: 150; Layout.fillWidth: true\n"
                          "  currentIndex: 0; highlight: Rectangle { color: \"#400D47A1\" }\n"
                          "  delegate: Rectangle { width: 300; height: 48; activeFocusOnTab: true } }")
            << tabOrder << 1;
        const Rule focus = &PageRules::CheckFocusIndicators;
        // A 3-pixel dark frame on focus passes, while the same frame 1 pixel wide fails further
        // down.
        QTest::newRow("focus framed")
            << QByteArray("Rectangle { activeFocusOnTab: true; implicitWidth: 120; implicitHeight: 48; color: \"white\"\n"
                          "  border.width: activeFocus ? 3 : 0; border.color: \"#1B1B1B\" }")
            << focus << 0;
        QTest::newRow("focus shown in the text colour only")
            << QByteArray("Button { text: \"Go\"; flat: true; Layout.preferredHeight: 48 }") << focus << 1;
        QTest::newRow("focus frame in the button's own colour")
            << QByteArray("Button { text: \"Go\"; highlighted: true; Layout.preferredHeight: 48 }") << focus << 1;
        QTest::newRow("focus frame too thin")
            << QByteArray("Rectangle { activeFocusOnTab: true; implicitWidth: 120; implicitHeight: 48; color: \"white\"\n"
                          "  border.width: activeFocus ? 1 : 0; border.color: \"#1B1B1B\" }")
            << focus << 1;
        const Rule disabled = &PageRules::CheckDisabledControls;
        // The same icon is used by the disabled-button rows that follow.
        const QByteArray icon = "icon.source: \"qrc:/qt-project.org/imports/QoAppMobile/iOS/icons/today.svg\"";
        QTest::newRow("disabled, icon in the caption's colour")
            << QByteArray("Button { text: \"Today\"; enabled: false; " + icon + "; Layout.preferredHeight: 48 }")
            << disabled << 0;
        // A transparent icon.color leaves the icon in its own colours while the button is
        // disabled: one fault.
        QTest::newRow("disabled, icon in full colour")
            << QByteArray("Button { text: \"Today\"; enabled: false; " + icon + "; icon.color: \"transparent\"; Layout.preferredHeight: 48 }")
            << disabled << 1;
        QTest::newRow("disabled, a text in full colour")
            << QByteArray("Button { text: \"Play\"; enabled: false; Layout.preferredHeight: 48\n"
                          "  contentItem: Row { Label { text: \"Play\"; color: \"#37474F\" } Label { text: \"Rec\"; color: \"#C62828\" } } }")
            << disabled << 1;
        const Rule pickers = &PageRules::CheckOpenPickers;
        // The fragment leaves the delegate open; each row adds its own ending, and " } }" then
        // closes both the delegate and the ComboBox.
        const QByteArray entry = "delegate: ItemDelegate { required property var modelData; required property int index\n"
                                 "  width: 300; height: 48; text: modelData; highlighted: index === 0";
        QTest::newRow("open picker readable")
            << QByteArray("ComboBox { model: [\"R05000\", \"R06000\"]; Layout.preferredHeight: 48\n" + entry
                          + "; palette.highlightedText: \"#1B1B1B\" } }")
            << pickers << 0;
        QTest::newRow("open picker, highlighted entry pale")
            << QByteArray("ComboBox { model: [\"R05000\", \"R06000\"]; Layout.preferredHeight: 48\n" + entry + " } }")
            << pickers << 1;
        const Rule onShow = &PageRules::CheckFocusOnShow;
        QTest::newRow("shown with the focus on the first control")
            << QByteArray("TextField { focus: true; Layout.preferredHeight: 48 }\nTextField { Layout.preferredHeight: 48 }")
            << onShow << 0;
        QTest::newRow("shown with the focus on the second control")
            << QByteArray("TextField { Layout.preferredHeight: 48 }\nTextField { focus: true; Layout.preferredHeight: 48 }")
            << onShow << 1;
        // The root is used both as the area to keep free and as the place to search for toasts.
        const Rule uncovered = [](QQuickWindow &, QQuickItem &root) {
            return PageRules::CheckUncovered(root, FindAll(&root, QStringLiteral("toast")));
        };
        const QByteArray button = "Item { implicitHeight: 60; Layout.fillWidth: true\n"
                                  "  Button { text: \"Go\"; width: 100; height: 48 }\n";
        // The button spans x 0 to 100. A toast at x 120 leaves it free, while one at x 60 overlaps
        // 60 to 100.
        QTest::newRow("toast beside a control")
            << QByteArray(button + "  Rectangle { objectName: \"toast\"; x: 120; width: 100; height: 48 } }") << uncovered << 0;
        QTest::newRow("toast over a control")
            << QByteArray(button + "  Rectangle { objectName: \"toast\"; x: 60; width: 100; height: 48 } }") << uncovered << 1;
        const Rule standsOut = [](QQuickWindow &window, QQuickItem &root) {
            // Every row that uses this rule declares a toast, so the item is not checked for null.
            QQuickItem *toast = FindItem(&root, QStringLiteral("toast"));
            return PageRules::CheckStandsOut(window, *toast, QColor(0x1565C0));
        };
        // The toast has the band's colour, but its white 2-pixel border keeps it apart from the
        // band; without the border it is flagged.
        QTest::newRow("toast outlined against the band")
            << QByteArray("Rectangle { objectName: \"toast\"; color: \"#1565C0\"; border.width: 2; border.color: \"white\"\n"
                          "  implicitWidth: 200; implicitHeight: 60 }")
            << standsOut << 0;
        QTest::newRow("toast in the band's colour")
            << QByteArray("Rectangle { objectName: \"toast\"; color: \"#1565C0\"; implicitWidth: 200; implicitHeight: 60 }")
            << standsOut << 1;
        const Rule reachable = &PageRules::CheckReachable;
        // A 900-high spacer pushes whatever follows it below the bottom edge of the window.
        const QByteArray tall = "Item { Layout.preferredHeight: 900 }\n";
        QTest::newRow("all in view") << kept << reachable << 0;
        QTest::newRow("control past the window's edge")
            << QByteArray("Button { text: \"Go\"; Layout.minimumWidth: 2000; Layout.preferredHeight: 48 }")
            << reachable << 2; // the button and its caption
        QTest::newRow("control below the window, nothing scrolls")
            << QByteArray(tall + "TextField { Layout.preferredHeight: 48 }") << reachable << 1;
        // Inside M.PageColumn, which scrolls, the same field below the edge counts as reachable.
        QTest::newRow("control below the window, the page scrolls")
            << QByteArray("Item { Layout.preferredHeight: 300; Layout.fillWidth: true\n"
                          "M.PageColumn {\n" + tall + "TextField { Layout.preferredHeight: 48 } } }")
            << reachable << 0;
        // The label is 40 wide and elided, so its caption is cut short: one fault.
        QTest::newRow("caption cut short")
            << QByteArray("Label { text: \"Aufnahme senden\"; elide: Text.ElideRight; Layout.preferredWidth: 40 }")
            << reachable << 1;
        // The trailing " } }" closes the ColumnLayout and then the container that each row opens
        // before it.
        const QByteArray scrolling = "ColumnLayout { TextField { Layout.preferredHeight: 48 }\n" + tall
                                   + "TextField { Layout.preferredHeight: 48 } } }";
        // A plain Flickable does not scroll a focused field into view, so Tab reaching that field
        // is flagged.
        QTest::newRow("Tab to a control out of view")
            << QByteArray("Flickable { Layout.preferredHeight: 300; Layout.fillWidth: true; contentHeight: 1000\n" + scrolling)
            << tabOrder << 1;
        // The extra " }" closes M.PageBase after M.PageColumn and the ColumnLayout.
        QTest::newRow("Tab to a control the page scrolls into view")
            << QByteArray("M.PageBase { Layout.preferredHeight: 300; Layout.fillWidth: true\n"
                          "M.PageColumn { " + scrolling + " }")
            << tabOrder << 0;
        QTest::newRow("disabled, grey")
            << QByteArray("Button { text: \"Play\"; enabled: false; Layout.preferredHeight: 48\n"
                          "  palette.button: \"#E0F2F1\"; palette.disabled.button: \"#B0BEC5\" }")
            << disabled << 0;
        // The disabled button's colour here barely differs from its enabled colour, so the rule
        // flags it.
        QTest::newRow("disabled, much as enabled")
            << QByteArray("Button { text: \"Play\"; enabled: false; Layout.preferredHeight: 48\n"
                          "  palette.button: \"#E0F2F1\"; palette.disabled.button: \"#ECEFF1\" }")
            << disabled << 1;
        // The second field takes Tab for itself, so Tab cannot move on from it.
        QTest::newRow("control Tab skips") << QByteArray("TextField {}\n"
                                                      "TextField { Keys.onTabPressed: event => event.accepted = true }")
                                          << tabOrder << 1;
    }
    // The snippet is wrapped in a Pane that fills its parent, with the imports it needs; Mvvm is
    // imported as M for PageColumn and PageBase. The qrc URL is the base that relative names in
    // the snippet resolve against.
    void rulesFindTheirFaults()
    {
        QFETCH(QByteArray, layout);
        QFETCH(Rule, rule);
        QFETCH(int, faults);
        QQmlComponent component(IOS::Forms::Engine());
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\nimport Mvvm as M\n"
                          "Pane { anchors.fill: parent; ColumnLayout { width: 300\n" + layout + "\n} }",
                          QUrl(QStringLiteral("qrc:/rulefixture.qml")));
        // The page is owned here and deleted at the end of the row.
        std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(page, qPrintable(component.errorString()));
        // The page is parented to the host so it is drawn in the app's window, with the window's
        // palette and font.
        page->setParentItem(m_pageHost);
        // Shown: the item the layout gives the focus takes it.
        page->forceActiveFocus();

        const QStringList found = rule(*m_window, *page);
        // The count must match exactly, and the failure message lists every fault that was found.
        QVERIFY2(found.size() == faults, qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestPageRules)
#include "tst_pagerules.moc"
