// SPDX-License-Identifier: MIT
#pragma once

#include "app/appdelegate.h"
#include "app/qmlplugins.h"
#include "app/settingskeys.h"
#include "platform/ios/formsapplication.h"
#include "platform/ios/uiapplication.h"
#include "platform/mvvm/navigationpage.h"
#include "platform/mvvm/servicelocator.h"
#include "server/hospitalserver.h"
#include "tests/support/serverfixture.h"
#include "uitools-ios/settingsstore.h"
#include "webapi/httpclient.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

/// The whole app in its own window, launched as the system launches it, against the in-process
/// hospital server; its settings live in a private folder.
class AppWindowFixture
{
public:
    explicit AppWindowFixture(Hospital::ServerConfig config = {}) : server(std::move(config)) {}

    /// Starts the server, points the app's settings at it and launches the app; true once its
    /// window is active.
    bool Launch()
    {
        if (!config.isValid() || !server.Start())
            return false;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        XLibraryToolsIOS::SettingsStore().SetSetting(QString::fromLatin1(QoAppMobile::iOS::ServerAddressKey),
                                                     QString::fromStdString(server.BaseUrl()));
        application = std::make_unique<IOS::UIApplication>(*qGuiApp);
        delegate = std::make_unique<QoAppMobile::iOS::AppDelegate>();
        if (!delegate->FinishedLaunching(*application, {}))
            return false;
        Window()->requestActivate();
        return QTest::qWaitForWindowActive(Window());
    }

    /// Closes the app, ends what it left waiting for the server and forgets what it left in
    /// process-wide places.
    void Close()
    {
        delegate.reset();
        EndPendingRequests();
        TornelAppsDoctorWebApi::HttpClient::SharedManager()->clearConnectionCache();
        Mvvm::ServiceLocator::SetLocationProvider(nullptr);
    }

    QQuickWindow *Window() const { return delegate->Window(); }
    Mvvm::NavigationPage *Stack() const { return delegate->Application()->MainPage(); }
    QQuickItem *TopPage() const { return Stack()->Pages().last(); }
    /// The item named `name` on the top page, if it is a QObject child of the page.
    QQuickItem *Find(const char *name) const { return TopPage()->findChild<QQuickItem *>(QString::fromLatin1(name)); }
    /// True while the navigation stack is moving pages or still holds taps off after a move.
    bool StackBusy() const
    {
        return Stack()->View()->findChild<QQuickItem *>(QStringLiteral("transitionShield"))->property("enabled").toBool();
    }

    void Click(QQuickItem *item) const
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, centre.toPoint());
    }
    void Type(const char *text) const
    {
        for (; *text; ++text)
            QTest::keyClick(Window(), *text);
    }

    QTemporaryDir config;
    Hospital::HospitalServer server;
    std::unique_ptr<IOS::UIApplication> application;
    std::unique_ptr<QoAppMobile::iOS::AppDelegate> delegate;
};
