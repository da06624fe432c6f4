// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace QoAppMobile::Translator {

/// QML face of TranslateExtension: a layout writes `text: Tr.Text("LoginButton")`.
class Tr : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// The text of `key` in the current culture, as TranslateExtension(key).ProvideValue() gives it.
    Q_INVOKABLE QString Text(const QString &key) const;
};

} // namespace QoAppMobile::Translator
