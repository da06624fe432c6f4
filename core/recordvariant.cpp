// SPDX-License-Identifier: MIT
#include "core/recordvariant.h"

#include "core/applicationcontext.h"
#include "platform/runtime/exceptions.h"

#include <QVariantList>

namespace QoAppMobile::Core {

namespace {
// A screen's list (OptionalList) converts to the QVariantList a layout's list view shows: one
// element a record, each the very object the list holds; no list gives no elements.
template <class Record>
bool RegisterListConversion()
{
    return QMetaType::registerConverter<OptionalList<Record>, QVariantList>([](const OptionalList<Record> &list) {
        QVariantList elements;
        if (list) {
            elements.reserve(list->size());
            for (const auto &record : *list)
                elements.append(QVariant::fromValue(record));
        }
        return elements;
    });
}

[[maybe_unused]] const bool ListsConvert = RegisterListConversion<TornelAppsDoctorWebApi::PatientRecord>()
    && RegisterListConversion<TornelAppsDoctorWebApi::GroupRecord>()
    && RegisterListConversion<TornelAppsDoctorWebApi::WorkItem>()
    && RegisterListConversion<TornelAppsDoctorWebApi::DateRangeEntry>();
} // namespace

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
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<WebApis::ShareModels::ReferenceItem>>()) {
        const auto item = value.value<std::shared_ptr<WebApis::ShareModels::ReferenceItem>>();
        return item ? item->ToString() : QString();
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromUtf8(value.metaType().name());
}

void RegisterReferenceItemText()
{
    using Item = std::shared_ptr<WebApis::ShareModels::ReferenceItem>;
    static const bool registered = QMetaType::registerConverter<Item, QString>(
        [](const Item &item) { return item ? item->ToString() : QString(); });
    Q_UNUSED(registered);
}

} // namespace QoAppMobile::Core
