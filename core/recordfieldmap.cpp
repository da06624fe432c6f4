// SPDX-License-Identifier: MIT
#include "core/recordfieldmap.h"

#include "core/recordvariant.h"
#include "records/recordfields.h"

#include <QDateTime>

namespace QoAppMobile::Core {

namespace {
using namespace WebApis::ShareModels;
using namespace TornelAppsDoctorWebApi;

template <class T>
QVariant FieldValue(const T &value)
{
    return QVariant::fromValue(value);
}

QVariant FieldValue(const Runtime::Decimal &value)
{
    return value.ToString();
}

template <class T>
QVariant FieldValue(const std::optional<T> &value)
{
    return value ? FieldValue(*value) : QVariant();
}

template <class Record>
QVariantMap FieldMap(const Record &record)
{
    QVariantMap fields;
    ForEachField<Record>([&](std::string_view name, auto member) {
        fields.insert(QString::fromLatin1(name.data(), qsizetype(name.size())), FieldValue(record.*member));
    });
    return fields;
}

/// True when `value` holds a `Record` pointer; `fields` then holds its fields.
template <class Record>
bool TryFields(const QVariant &value, QVariantMap &fields)
{
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<Record>>())
        return false;
    const auto record = value.value<std::shared_ptr<Record>>();
    fields = record ? FieldMap(*record) : FieldMap(Record());
    return true;
}
} // namespace

QVariantMap Fields::Of(const QVariant &record) const
{
    QVariantMap fields;
    TryFields<PatientRecord>(record, fields) || TryFields<PatientSummary>(record, fields)
        || TryFields<GroupRecord>(record, fields) || TryFields<WorkItem>(record, fields)
        || TryFields<DateRangeEntry>(record, fields) || TryFields<ReferenceItem>(record, fields);
    return fields;
}

} // namespace QoAppMobile::Core
