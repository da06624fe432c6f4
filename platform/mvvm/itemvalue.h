// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QVariant>

#include <memory>
#include <optional>

namespace Mvvm {

/// Whether a list row, picker entry or selection the controls are given stands for no item:
/// an invalid value, a null one (QML null, a null pointer), or an empty std::shared_ptr of a
/// type made known with RegisterSharedItem. Records reach the controls as shared pointers,
/// which QVariant::isNull() never takes for null.
bool IsNullItem(const QVariant &value);

/// Makes an empty std::shared_ptr<T> held in a QVariant count as no item (IsNullItem). Call
/// once per type.
template <class T>
bool RegisterSharedItem()
{
    return QMetaType::registerConverter<std::shared_ptr<T>, std::shared_ptr<const void>>();
}

/// The elements of a list given to a control: a QVariantList as it stands, or any other value
/// with a conversion to one (a QStringList, or a type with a converter registered through
/// QMetaType::registerConverter); none for a null value or one that is no list.
std::optional<QVariantList> ItemsOf(const QVariant &list);

} // namespace Mvvm
