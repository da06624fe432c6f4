// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>
#include <QUrl>

namespace QoAppMobile::iOS {

/// The QML layout of the application's page or view type `typeName` (its file in this
/// module): what the view factory registers as the page type of a view model.
QUrl PageLayout(QStringView typeName);

} // namespace QoAppMobile::iOS
