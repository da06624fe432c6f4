// SPDX-License-Identifier: MIT
#include "app/screens/home/homeviewmodel.h"
#include "app/screens/login/loginviewmodel.h"
#include "app/pagelayout.h"
#include "app/qmlplugins.h"
#include "app/screens/settings/settingsviewmodel.h"
#include "platform/ios/forms.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/viewfactory.h"
#include "app/apptext.h"
#include "tests/app/appfixture.h"
#include "tests/app/pageitems.h"
#include "uitools-ios/settingsstore.h"
#include "app/settingskeys.h"

#include <QQuickWindow>
#include <QTest>

using namespace QoAppMobile::iOS;

namespace {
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

    // Shows a navigation stack whose root is the page of `ViewModel`.
    template <class ViewModel>
    ViewModel *Show()
    {
        m_stack = std::make_unique<Mvvm::NavigationPage>(*IOS::Forms::Engine(),
                                                         Mvvm::ViewFactory::CreatePage<ViewModel>());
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
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
