// SPDX-License-Identifier: MIT
#include "core/recordfieldreader.h"

#include "core/layoutguard.h"
#include "core/recordvariant.h"
#include "platform/runtime/exceptions.h"


#include <optional>

namespace QoAppMobile::Core {

namespace {

template <class T>
QVariant ToVariant(const T &value)
{
    return QVariant::fromValue(value);
}

template <class T>
QVariant ToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

/// True when `record` holds a `Record`; `out` is then the field's value.
template <class Record>
bool TryRead(const QVariant &record, const QString &fieldName, QVariant &out)
{
    if (record.metaType() != QMetaType::fromType<std::shared_ptr<Record>>())
        return false;
    const auto object = record.value<std::shared_ptr<Record>>();
    bool found = false;
    WebApis::ShareModels::ForEachField<Record>([&](std::string_view name, auto member) {
        if (found || fieldName != QLatin1StringView(name.data(), qsizetype(name.size())))
            return;
        found = true;
        out = object ? ToVariant((*object).*member) : QVariant();
    });
    if (!found)
        throw Runtime::InvalidOperationException(
            QStringLiteral("%1 has no field %2.").arg(QString::fromUtf8(record.metaType().name()), fieldName));
    return true;
}

QVariant ReadField(const QVariant &record, const QString &fieldName)
{
    using namespace TornelAppsDoctorWebApi;
    using namespace WebApis::ShareModels;
    if (IsAbsent(record))
        return QVariant();
    QVariant value;
    if (TryRead<PatientSummary>(record, fieldName, value) || TryRead<PatientRecord>(record, fieldName, value)
        || TryRead<ReferenceItem>(record, fieldName, value) || TryRead<GroupRecord>(record, fieldName, value)
        || TryRead<WorkItem>(record, fieldName, value) || TryRead<DateRangeEntry>(record, fieldName, value))
        return value;
    ThrowCastFailure(record, "a record");
}

} // namespace

QVariant RecordField::Read(const QVariant &record, const QString &fieldName)
{
    return GuardedForLayout(this, [&] { return ReadField(record, fieldName); });
}

} // namespace QoAppMobile::Core
