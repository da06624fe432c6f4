// SPDX-License-Identifier: MIT
#include "platform/ios/forms.h"

#include "platform/mvvm/viewfactory.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>

namespace IOS {

namespace {
QPointer<QQmlEngine> &TheEngine()
{
    static QPointer<QQmlEngine> engine;
    return engine;
}
} // namespace

void Forms::Init()
{
    if (TheEngine())
        return;
    // Owned by the GUI application, so it outlives every window and page.
    auto *engine = new QQmlEngine(QGuiApplication::instance());
    // Modules without a resource prefix of their own sit at the root of the resources.
    engine->addImportPath(QStringLiteral("qrc:/"));
    TheEngine() = engine;
    Mvvm::ViewFactory::SetEngine(engine);
}

QQmlEngine *Forms::Engine()
{
    return TheEngine();
}

} // namespace IOS
