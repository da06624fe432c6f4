// SPDX-License-Identifier: MIT
// The smallest Qt Quick window (a Window with a Rectangle and a Text), started as the app is:
// it writes "frame" and quits once its first frame is on screen. bench_startup's baseline.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 400; height: 760; visible: true
            Rectangle { anchors.fill: parent; color: "#FAFAFA"
                Text { anchors.centerIn: parent; text: "TornelAppsDoctor" } }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    auto *quickWindow = qobject_cast<QQuickWindow *>(window.get());
    if (!quickWindow)
        return 1;
    QObject::connect(quickWindow, &QQuickWindow::frameSwapped, quickWindow, [] {
        std::puts("frame");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
    return application.exec();
}
