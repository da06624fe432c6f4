// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace QoAppMobile::Core {

/// Base of the value converters the layouts use in their bindings, e.g.
/// `color: rowColor.Convert(modelData)` with `PatientRowColorConverter { id: rowColor }`.
///
/// Only the value is used; target type, parameter and culture are accepted and ignored (texts
/// follow the current culture, QLocale()). Converters convert one way: ConvertBack always
/// fails. A failure (a value of the wrong type, the refused reverse) leaves as a
/// Runtime::Exception when called from C++, and as a JavaScript error when called from a
/// layout.
class ValueConverter : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    Q_INVOKABLE QVariant Convert(const QVariant &value, const QVariant &targetType = {},
                                 const QVariant &parameter = {}, const QVariant &culture = {});
    /// Always fails with Runtime::NotImplementedException.
    Q_INVOKABLE QVariant ConvertBack(const QVariant &value, const QVariant &targetType = {},
                                     const QVariant &parameter = {}, const QVariant &culture = {});

protected:
    /// The forward conversion of `value`.
    virtual QVariant ConvertValue(const QVariant &value) = 0;
};

} // namespace QoAppMobile::Core
