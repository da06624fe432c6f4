// SPDX-License-Identifier: MIT
#pragma once

#include "records/jsonreader.h"
#include "records/patientsummary.h"
#include "records/referenceitem.h"
#include "webapi/daterangeentry.h"
#include "webapi/grouprecord.h"
#include "webapi/patientrecord.h"
#include "webapi/workitem.h"

#include <QDateTime>
#include <QMetaType>
#include <QVariant>

#include <memory>
#include <optional>

// How records reach the layouts: a QVariant holding the std::shared_ptr of the record's own
// type, exactly as the lists and view models hold it (a patient of a list is a
// shared_ptr<PatientRecord>, the patient of a date-range entry a shared_ptr<PatientSummary>).
// QML passes such a value through unchanged, so a converter sees the very object the list
// holds. Use QVariant::fromValue(record) to expose one.
Q_DECLARE_METATYPE(std::shared_ptr<WebApis::ShareModels::PatientSummary>)
Q_DECLARE_METATYPE(std::shared_ptr<WebApis::ShareModels::ReferenceItem>)
Q_DECLARE_METATYPE(std::shared_ptr<TornelAppsDoctorWebApi::PatientRecord>)
Q_DECLARE_METATYPE(std::shared_ptr<TornelAppsDoctorWebApi::GroupRecord>)
Q_DECLARE_METATYPE(std::shared_ptr<TornelAppsDoctorWebApi::WorkItem>)
Q_DECLARE_METATYPE(std::shared_ptr<TornelAppsDoctorWebApi::DateRangeEntry>)

namespace QoAppMobile::Core {

/// Makes the record types known to the controls and to QVariant's conversions: an empty
/// record pointer counts as no item (Mvvm::IsNullItem), a list of records (an
/// optional RecordList, as the services and view models hold them) converts to a QVariantList
/// of its records, keeping each one's identity, and a reference item converts to its text form
/// (`Label`). Runs once; the variable below runs it before main wherever this header is used.
bool RegisterRecordVariants();
inline const bool RecordVariantsRegistered = RegisterRecordVariants();

/// The records of `list` as a QVariantList of record variants; empty for no list.
template <class Record>
QVariantList VariantsOf(const std::optional<WebApis::ShareModels::RecordList<Record>> &list)
{
    QVariantList variants;
    if (!list)
        return variants;
    variants.reserve(list->size());
    for (const std::shared_ptr<Record> &record : *list)
        variants.append(QVariant::fromValue(record));
    return variants;
}

// Reading a converter's value. A value of another type than expected is a cast failure
// (Runtime::InvalidOperationException).

/// An invalid QVariant (QML undefined) or one holding nullptr (QML null).
bool IsAbsent(const QVariant &value);
/// Throws the cast failure for `value`, which is not a `expectedType`.
[[noreturn]] void ThrowCastFailure(const QVariant &value, const char *expectedType);

/// The record held by `value` as `Record` or one of `Derived` (each a subclass of Record);
/// null when the value is absent or holds a null record.
template <class Record, class... Derived>
std::shared_ptr<Record> RecordFrom(const QVariant &value)
{
    if (IsAbsent(value))
        return nullptr;
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<Record>>())
        return value.value<std::shared_ptr<Record>>();
    std::shared_ptr<Record> record;
    const bool matched = ((value.metaType() == QMetaType::fromType<std::shared_ptr<Derived>>()
                           && (record = value.value<std::shared_ptr<Derived>>(), true))
                          || ...);
    if (!matched)
        ThrowCastFailure(value, QMetaType::fromType<std::shared_ptr<Record>>().name());
    return record;
}

/// A patient: a PatientSummary or a PatientRecord.
inline std::shared_ptr<WebApis::ShareModels::PatientSummary> PatientFrom(const QVariant &value)
{
    return RecordFrom<WebApis::ShareModels::PatientSummary, TornelAppsDoctorWebApi::PatientRecord>(value);
}

/// A text; null when the value is absent.
QString TextFrom(const QVariant &value);
/// A date and time; no value when the value is absent.
std::optional<QDateTime> DateTimeFrom(const QVariant &value);
/// The value's text form: its conversion to text (a reference item's label), or else the name
/// of its type.
QString TextFormOf(const QVariant &value);

} // namespace QoAppMobile::Core
