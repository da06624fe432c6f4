// SPDX-License-Identifier: MIT
#include "core/recordvariant.h"

#include "platform/runtime/exceptions.h"

namespace QoAppMobile::Core {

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
