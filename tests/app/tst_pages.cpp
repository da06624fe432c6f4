// SPDX-License-Identifier: MIT
#include "app/screens/grouplist/grouplistviewmodel.h"
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/patientfile/patientfileviewmodel.h"
#include "app/screens/patientlist/patientlistviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "uitools-ios/settingsstore.h"
#include "app/settingskeys.h"
#include "app/mobileapp.h"
#include "core/rowcolorconverters.h"
#include "webapi/grouplistservice.h"

#include <QQuickWindow>
#include <QTest>

using namespace QoAppMobile::iOS;

namespace {
// Searches the visual tree: the items a Repeater makes are not QObject children of the page.
QQuickItem *FindItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

void Type(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}
} // namespace

// The pages loaded offscreen with their view models in a phone-sized window, driven through
// their controls and the keyboard.
class TestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<Mvvm::NavigationPage> m_stack;
    std::unique_ptr<MobileApp> m_application;

    // Shows a navigation stack whose root is the page of `ViewModel`.
    template <class ViewModel>
    ViewModel *Show(const std::function<void(ViewModel &)> &handOver = {})
    {
        std::unique_ptr<QQuickItem> page = Mvvm::ViewFactory::CreatePage<ViewModel>();
        if (handOver)
            handOver(*qobject_cast<ViewModel *>(Mvvm::ViewFactory::BindingContext(page.get())));
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(), std::move(page));
        m_stack->View()->setParentItem(m_window->contentItem());
        auto *viewModel = qobject_cast<ViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
        return viewModel;
    }

    QQuickItem *Top() const { return m_stack->Pages().last(); }

    QQuickItem *Control(const char *name) const
    {
        QQuickItem *item = FindItem(Top(), QString::fromLatin1(name));
        if (!item)
            qWarning() << "No control" << name;
        return item;
    }

    void Click(QQuickItem *item)
    {
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_app = std::make_unique<AppFixture>();
        QVERIFY(m_app->started);
        IOS::Forms::Init();
        Mvvm::ViewFactory::Register<LoginViewModel>(PageLayout(u"LoginPage"));
        Mvvm::ViewFactory::Register<SettingsViewModel>(PageLayout(u"SettingsPage"));
        Mvvm::ViewFactory::Register<HomeViewModel>(PageLayout(u"HomePage"));
        m_app->container->Register<TornelAppsDoctorWebApi::IGroupListService, TornelAppsDoctorWebApi::GroupListService>();
        // The application object: its resources hold the empty-field style. It pairs every page.
        m_application = std::make_unique<MobileApp>();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(400, 760);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->requestActivate();
    }
    void init() { m_app->Reset(); }
    void cleanup() { m_stack.reset(); }
    void cleanupTestCase()
    {
        QTRY_VERIFY(!QoAppMobile::Core::ApplicationContext::Instance().AccentColor().isNull());
        m_window.reset();
        m_application.reset();
        m_app.reset();
    }

    void loginByKeyboard()
    {
        auto *viewModel = Show<LoginViewModel>();
        QVERIFY(viewModel);
        QTRY_VERIFY(!viewModel->AppVersionText().isEmpty());
        QVERIFY(!Control("loginButton")->isEnabled());
        QVERIFY(!Control("logoutButton")->isVisible());

        QTRY_VERIFY(Control("userName")->hasActiveFocus());
        Type(m_window.get(), QStringLiteral("doctor"));
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QVERIFY(Control("password")->hasActiveFocus());
        Type(m_window.get(), QStringLiteral("demo1234"));
        QCOMPARE(viewModel->UserName(), QStringLiteral("doctor"));
        QCOMPARE(viewModel->Password(), QStringLiteral("demo1234"));
        QVERIFY(Control("loginButton")->isEnabled());

        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenHome"});
        QTRY_VERIFY(!viewModel->IsBusy());

        // Shown again, the page offers the sign-out, which empties the fields.
        viewModel->OnAppearing();
        QVERIFY(Control("signedIn")->isVisible());
        QVERIFY(!Control("userName")->isVisible());
        Click(Control("logoutButton"));
        QVERIFY(!m_app->session->IsAuthenticated());
        QCOMPARE(Control("userName")->property("text").toString(), QString());
        QVERIFY(Control("userName")->isVisible());
        QVERIFY(!Control("loginButton")->isEnabled());
    }

    void wrongPasswordShowsToastAndStays()
    {
        auto *viewModel = Show<LoginViewModel>();
        viewModel->SetUserName(QStringLiteral("doctor"));
        viewModel->SetPassword(QStringLiteral("wrong"));
        Click(Control("loginButton"));
        QTRY_VERIFY(!viewModel->IsBusy());
        QCOMPARE(m_app->toasts.toasts.size(), 1);
        QCOMPARE(m_app->toasts.toasts.first().message, AppText("LoginFailed"));
        QVERIFY(m_app->navigation->calls.isEmpty());
        QCOMPARE(m_stack->Pages().size(), 1);
    }

    void settingsOpenFromLoginAndTest()
    {
        XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(ServerAddressKey), m_app->BaseUrl());
        Show<LoginViewModel>();
        Click(Control("settingsButton"));
        QTRY_COMPARE(m_stack->Pages().size(), 2);
        auto *settings = qobject_cast<SettingsViewModel *>(Mvvm::ViewFactory::BindingContext(Top()));
        QVERIFY(settings);
        QTRY_COMPARE(Control("serverAddress")->property("text").toString(), m_app->BaseUrl());
        QVERIFY(Control("deviceId")->property("text").toString().contains(QLatin1String("Device ID")));

        QTRY_VERIFY(Control("serverAddress")->hasActiveFocus());
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QTRY_VERIFY(!settings->IsBusy());
        QTRY_VERIFY(Control("status1")->isVisible());
        QCOMPARE(settings->StatusText1(), AppText("ConnectionOk"));
        QCOMPARE(Control("status4")->property("indicator").value<QColor>(), QColor(0, 128, 0));

        // Escape goes back to the login page.
        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QTRY_COMPARE(m_stack->Pages().size(), 1);
    }

    void homeShowsGreetingAndTilesRunCommands()
    {
        QCOMPARE(m_app->SignIn(), 0);
        auto *viewModel = Show<HomeViewModel>();
        QVERIFY(viewModel);
        QTRY_COMPARE(Control("greeting")->property("text").toString(), QStringLiteral("Łucja Søndergaard"));
        QTRY_COMPARE(Control("workItemCount")->property("text").toString(), QStringLiteral("5 ") + AppText("WI"));
        QTRY_VERIFY(!viewModel->IsBusy());

        QCOMPARE(Control("search")->property("Text").toString(), AppText("PatientSearchButton"));
        Click(Control("search"));
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenPatientSearch"});
        Click(Control("workitems"));
        QTRY_COMPARE(m_app->navigation->calls, (QStringList{"OpenPatientSearch", "OpenWorkItemList"}));
    }

    void patientListShowsRowsAndOpensTheChosenPatient()
    {
        QCOMPARE(m_app->SignIn(), 0);
        const auto patients = WaitFor(TornelAppsDoctorWebApi::PatientDataService().GetUserPatientListAsync());
        QVERIFY(patients);
        auto *viewModel = Show<PatientListViewModel>([&](PatientListViewModel &list) {
            list.SetPatients(patients);
            list.ListMode = 1;
        });
        QTRY_VERIFY(Control("patientRow1"));
        QCOMPARE(Control("patients")->property("count").toInt(), 10);
        const QColor tinted = QColor::fromString(QLatin1String(QoAppMobile::Core::RowColors::RowColor));
        QCOMPARE(Control("patientRow0")->property("color").value<QColor>(), tinted);
        QCOMPARE(Control("patientRow1")->property("color").value<QColor>(), QColor(Qt::white));
        QVERIFY(Control("patientRow0")->height() >= 48);
        QVERIFY(!Control("emptyList")->isVisible());

        Click(Control("patientRow1"));
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenPatientById"});
        QCOMPARE(m_app->navigation->patientId, patients->at(1)->PatientId);

        // From the keyboard: Tab passes the refresh control, reaches the list; Down, Enter.
        Control("refreshButton")->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QTest::keyClick(m_window.get(), Qt::Key_Down);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_app->navigation->calls, (QStringList{"OpenPatientById", "OpenPatientById"}));
        QCOMPARE(m_app->navigation->patientId, patients->at(1)->PatientId);

        // The refresh control reads the list again, showing the busy indicator meanwhile.
        Click(Control("refreshButton"));
        QVERIFY(viewModel->IsLoading());
        QVERIFY(Control("busy")->isVisible());
        QTRY_VERIFY(!viewModel->IsLoading());
        QVERIFY(!Control("busy")->isVisible());
        QVERIFY(Control("refreshButton")->isEnabled());
    }

    void groupListReadsGroupsAndOpensOne()
    {
        QCOMPARE(m_app->SignIn(), 0);
        Show<GroupListViewModel>();
        QTRY_VERIFY(Control("groupRow3"));
        QCOMPARE(Control("groups")->property("count").toInt(), 4);
        Click(Control("groupRow1"));
        QTRY_COMPARE(m_app->navigation->calls, QStringList{"OpenGroupPatientList"});
        QCOMPARE(m_app->navigation->groupId, Runtime::Decimal(2));
    }

    void patientFileShowsThePatientAndItsActions_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("styled");
        QTest::newRow("with a reference") << "R05000" << false;
        QTest::newRow("without a reference") << "" << true;
    }
    void patientFileShowsThePatientAndItsActions()
    {
        QFETCH(QString, reference);
        QFETCH(bool, styled);
        auto patient = std::make_shared<TornelAppsDoctorWebApi::PatientRecord>();
        patient->PatientId = 1001;
        patient->PatientCode = QStringLiteral("P-0001");
        patient->FamilyName = QStringLiteral("Müller");
        patient->GivenName = QStringLiteral("anna");
        patient->AddressPart1 = QStringLiteral("Hauptstraße 12");
        patient->Reference = reference;
        Show<PatientFileViewModel>([&](PatientFileViewModel &file) { file.SetRecord(patient); });

        QTRY_COMPARE(Control("patientName")->property("text").toString(), QStringLiteral("MÜLLER Anna"));
        QVERIFY(Control("patientCode")->property("text").toString().contains(QLatin1String("P-0001")));
        QVERIFY(Control("patientCode")->property("text").toString().contains(QLatin1String("1001")));
        QVERIFY(Control("address")->property("text").toString().startsWith(QString::fromUtf8("Hauptstraße 12")));
        const auto *style = qobject_cast<Mvvm::Style *>(m_application->Resource("emptyField").value<QObject *>());
        QVERIFY(style);
        QTRY_COMPARE(Control("reference")->property("color").value<QColor>() == style->TextColor(), styled);
        QCOMPARE(Control("reference")->property("text").toString() == reference, !styled);
        QVERIFY(Control("unavailable1") && !Control("unavailable1")->isEnabled());
        QVERIFY(Control("unavailable2") && !Control("unavailable2")->isEnabled());
        QVERIFY(Control("dictationButton")->height() >= 48);

        Click(Control("photoButton"));
        QCOMPARE(m_app->navigation->calls, QStringList{"OpenPhotoCapture"});
        // Back on the page, nothing blocks it though its busy flag stays set.
        Click(Control("dictationButton"));
        QCOMPARE(m_app->navigation->calls, styled ? QStringList{"OpenPhotoCapture"}
                                                  : QStringList({"OpenPhotoCapture", "OpenDictation"}));
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
