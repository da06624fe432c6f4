// SPDX-License-Identifier: MIT
#pragma once

// The static QML modules the app's layouts import. Include this in exactly one source file of
// each executable that shows the app's pages (it links the `appqml` target).
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(MvvmPlugin)
Q_IMPORT_QML_PLUGIN(ToastPlugin)
Q_IMPORT_QML_PLUGIN(QoAppMobile_TranslatorPlugin)
Q_IMPORT_QML_PLUGIN(QoAppMobile_CorePlugin)
Q_IMPORT_QML_PLUGIN(XLibraryToolsPlugin)
Q_IMPORT_QML_PLUGIN(CustomRendererPlugin)
Q_IMPORT_QML_PLUGIN(QoAppMobile_iOSPlugin)
