// SPDX-License-Identifier: MIT
#include "app/pagelayout.h"

namespace QoAppMobile::iOS {

namespace {
const QString ModuleFolder = QStringLiteral("qrc:/qt-project.org/imports/QoAppMobile/iOS/");
}

QUrl PageLayout(QStringView typeName)
{
    // Does not check that the file exists, e.g. "HomePage" becomes
    // qrc:/qt-project.org/imports/QoAppMobile/iOS/HomePage.qml.
    return QUrl(ModuleFolder + typeName.toString() + QStringLiteral(".qml"));
}

} // namespace QoAppMobile::iOS
