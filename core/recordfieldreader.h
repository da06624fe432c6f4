// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace QoAppMobile::Core {

/// Reads one field of a record for a layout, where the value converters do not cover it:
/// `RecordField { id: field }` then `text: field.Read(modelData, "Text2")`. The record is a
/// QVariant holding the record's shared pointer (core/recordvariant.h); the field is named as
/// in the record's description (records/recordfields.h), base fields included.
class RecordField : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    /// The field's value: a text, number, bool, date-time or nested record; undefined for an
    /// absent record or an empty optional value. An unknown record type or field name is a
    /// Runtime::InvalidOperationException in C++ and a JavaScript error in a layout.
    Q_INVOKABLE QVariant Read(const QVariant &record, const QString &fieldName);
};

} // namespace QoAppMobile::Core
