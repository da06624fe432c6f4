// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace QoAppMobile::Core {

/// A record's fields by name, for the layouts: `Fields.Of(modelData).PatientCode`. Records
/// are plain C++ objects that QML cannot look into, so a layout reads a field through this.
/// Texts, numbers, flags and dates keep their value (a missing optional gives undefined), a
/// decimal its invariant text, a nested record its record variant (for the converters). An
/// empty record pointer gives the fields of a record with every field at its default, so rows
/// of such records show nothing; any other value gives no fields.
class Fields : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QVariantMap Of(const QVariant &record) const;
};

} // namespace QoAppMobile::Core
