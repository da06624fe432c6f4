// SPDX-License-Identifier: MIT
// The app as a doctor uses it, in an offscreen window against the in-process hospital server:
// sign in by typing, see the home page, go back, log out, open the settings and test the
// address. Each page is saved as a PNG in the build folder on the way.
#include "app/appdelegate.h"
#include "app/qmlplugins.h"
#include "app/settingskeys.h"
#include "platform/ios/uiapplication.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/servicelocator.h"
#include "platform/ios/formsapplication.h"
#include "server/hospitalserver.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/httpclient.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

class TestEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    Hospital::HospitalServer m_server;
    std::unique_ptr<IOS::UIApplication> m_application;
    std::unique_ptr<QoAppMobile::iOS::AppDelegate> m_delegate;

    QQuickWindow *Window() const { return m_delegate->Window(); }
    Mvvm::NavigationPage *Stack() const { return m_delegate->Application()->MainPage(); }
    QQuickItem *TopPage() const { return Stack()->Pages().last(); }

    QQuickItem *Find(const char *name) const
    {
        auto *item = TopPage()->findChild<QQuickItem *>(QString::fromLatin1(name));
        if (!item)
            qWarning("No item named %s on the top page", name);
        return item;
    }
    void Click(QQuickItem *item) const
    {
        QVERIFY(item);
        QVERIFY(item->isVisible());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void Type(const char *text) const
    {
        for (; *text; ++text)
            QTest::keyClick(Window(), *text);
    }
    void Screenshot(const QString &name) const
    {
        // Let transitions settle and the page's bindings fill it before the frame is grabbed.
        QTRY_VERIFY(!Stack()->View()->findChild<QQuickItem *>(QStringLiteral("stack"))->property("busy").toBool());
        QTest::qWait(300);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        QVERIFY(Window()->grabWindow().save(QStringLiteral(SCREENSHOT_DIR "/%1.png").arg(name)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QVERIFY(m_server.Start());
        XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey),
                                                     QString::fromStdString(m_server.BaseUrl()));

        m_application = std::make_unique<IOS::UIApplication>(*qGuiApp);
        m_delegate = std::make_unique<QoAppMobile::iOS::AppDelegate>();
        QVERIFY(m_delegate->FinishedLaunching(*m_application, {}));
        Window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        QCOMPARE(Stack()->Pages().size(), 1);
    }

    void signInByKeyboardOpensHome()
    {
        Screenshot(QStringLiteral("login"));
        Click(Find("userName"));
        Type("doctor");
        QTest::keyClick(Window(), Qt::Key_Tab);
        Type("demo1234");
        QTest::keyClick(Window(), Qt::Key_Return);

        QTRY_COMPARE_WITH_TIMEOUT(Stack()->Pages().size(), 2, 10000);
        QQuickItem *greeting = Find("greeting");
        QVERIFY(greeting);
        QTRY_VERIFY(!greeting->property("text").toString().trimmed().isEmpty());
        Screenshot(QStringLiteral("home"));
    }

    void backThenLogOut()
    {
        QTest::keyClick(Window(), Qt::Key_Escape);
        QTRY_COMPARE(Stack()->Pages().size(), 1);
        QQuickItem *logout = Find("logoutButton");
        QTRY_VERIFY(logout && logout->isVisible());
        Click(logout);
        QTRY_VERIFY(Find("userName")->isVisible());
        QCOMPARE(Find("userName")->property("text").toString(), QString());
        QVERIFY(!Find("logoutButton")->isVisible());
    }

    void settingsTestTheAddress()
    {
        Click(Find("settingsButton"));
        QTRY_COMPARE(Stack()->Pages().size(), 2);
        QQuickItem *address = Find("serverAddress");
        QVERIFY(address);
        QTRY_COMPARE(address->property("text").toString(), QString::fromStdString(m_server.BaseUrl()));

        Click(Find("testButton"));
        for (const char *row : {"status1", "status2", "status3", "status4"}) {
            QQuickItem *status = Find(row);
            QVERIFY(status);
            QTRY_VERIFY_WITH_TIMEOUT(!status->property("text").toString().isEmpty(), 10000);
        }
        Screenshot(QStringLiteral("settings"));
    }

    void cleanupTestCase()
    {
        m_delegate.reset();
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
