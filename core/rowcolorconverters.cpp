// SPDX-License-Identifier: MIT
#include "core/rowcolorconverters.h"

#include "core/applicationcontext.h"
#include "core/recordvariant.h"

namespace QoAppMobile::Core {

namespace {

template <class Record>
QColor ColorInList(const QVariant &value, const OptionalList<Record> &list)
{
    const auto record = RecordFrom<Record>(value);
    if (!list || list->isEmpty())
        return Qt::white;
    return RowColors::ForIndex(record ? list->indexOf(record) : -1);
}

} // namespace

QColor RowColors::ForIndex(qsizetype index)
{
    return index % 2 == 0 ? QColor::fromString(QLatin1String(RowColor)) : QColor(Qt::white);
}

QVariant DateRangeRowColorConverter::ConvertValue(const QVariant &value)
{
    return ColorInList(value, ApplicationContext::Instance().DateRangeList());
}

QVariant IndexRowColorConverter::ConvertValue(const QVariant &value)
{
    if (IsAbsent(value))
        return QColor(Qt::white);
    if (value.metaType() != QMetaType::fromType<int>())
        ThrowCastFailure(value, "int");
    return RowColors::ForIndex(value.toInt());
}

QVariant WorkItemRowColorConverter::ConvertValue(const QVariant &value)
{
    return ColorInList(value, ApplicationContext::Instance().WorkItemList());
}

QVariant PatientRowColorConverter::ConvertValue(const QVariant &value)
{
    return ColorInList(value, ApplicationContext::Instance().PatientList());
}

QVariant GroupRowColorConverter::ConvertValue(const QVariant &value)
{
    return ColorInList(value, ApplicationContext::Instance().GroupList());
}

} // namespace QoAppMobile::Core
