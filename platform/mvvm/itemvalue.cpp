// SPDX-License-Identifier: MIT
#include "platform/mvvm/itemvalue.h"

namespace Mvvm {

bool IsNullItem(const QVariant &value)
{
    // An invalid value, a null one and a held std::nullptr_t all count as no item.
    if (!value.isValid() || value.isNull() || value.metaType() == QMetaType::fromType<std::nullptr_t>())
        return true;
    const QMetaType shared = QMetaType::fromType<std::shared_ptr<const void>>();
    // Types without the converter that RegisterSharedItem adds never count as null beyond the
    // checks above.
    if (!QMetaType::hasRegisteredConverterFunction(value.metaType(), shared))
        return false;
    return !value.value<std::shared_ptr<const void>>();
}

std::optional<QVariantList> ItemsOf(const QVariant &list)
{
    if (IsNullItem(list))
        return std::nullopt;
    // A QVariantList is returned as it is; any other value goes through QVariant's conversion, and
    // one without a conversion gives nullopt.
    if (list.metaType() == QMetaType::fromType<QVariantList>())
        return list.toList();
    if (!list.canConvert<QVariantList>())
        return std::nullopt;
    return list.value<QVariantList>();
}

} // namespace Mvvm
