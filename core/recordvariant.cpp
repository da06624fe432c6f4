// SPDX-License-Identifier: MIT
#include "core/recordvariant.h"

#include "platform/mvvm/itemvalue.h"
#include "platform/runtime/exceptions.h"

#include <QVariantList>

namespace QoAppMobile::Core {

namespace {
template <class Record>
void RegisterRecordType()
{
    Mvvm::RegisterSharedItem<Record>();
    QMetaType::registerConverter<std::optional<WebApis::ShareModels::RecordList<Record>>, QVariantList>(
        &VariantsOf<Record>);
}
} // namespace

bool RegisterRecordVariants()
{
    static const bool registered = [] {
        RegisterRecordType<WebApis::ShareModels::PatientSummary>();
        RegisterRecordType<WebApis::ShareModels::ReferenceItem>();
        RegisterRecordType<TornelAppsDoctorWebApi::PatientRecord>();
        RegisterRecordType<TornelAppsDoctorWebApi::GroupRecord>();
        RegisterRecordType<TornelAppsDoctorWebApi::WorkItem>();
        RegisterRecordType<TornelAppsDoctorWebApi::DateRangeEntry>();
        QMetaType::registerConverter<std::shared_ptr<WebApis::ShareModels::ReferenceItem>, QString>(
            [](const std::shared_ptr<WebApis::ShareModels::ReferenceItem> &item) {
                return item ? item->ToString() : QString();
            });
        return true;
    }();
    return registered;
}

bool IsAbsent(const QVariant &value)
{
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

void ThrowCastFailure(const QVariant &value, const char *expectedType)
{
    throw Runtime::InvalidOperationException(QStringLiteral("Specified cast is not valid: %1 is not %2.")
                                                 .arg(QString::fromUtf8(value.metaType().name()),
                                                      QString::fromUtf8(expectedType)));
}

QString TextFrom(const QVariant &value)
{
    if (IsAbsent(value))
        return QString();
    if (value.metaType() != QMetaType::fromType<QString>())
        ThrowCastFailure(value, "QString");
    return value.toString();
}

std::optional<QDateTime> DateTimeFrom(const QVariant &value)
{
    if (IsAbsent(value))
        return std::nullopt;
    if (value.metaType() != QMetaType::fromType<QDateTime>())
        ThrowCastFailure(value, "QDateTime");
    return value.toDateTime();
}

QString TextFormOf(const QVariant &value)
{
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromUtf8(value.metaType().name());
}

} // namespace QoAppMobile::Core
