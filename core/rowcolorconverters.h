// SPDX-License-Identifier: MIT
#pragma once

#include "core/valueconverter.h"

#include <QColor>

namespace QoAppMobile::Core {

/// The zebra colours of list rows: even rows get the row colour, odd rows white.
struct RowColors
{
    /// The tint of even rows, as a hexadecimal colour text.
    static constexpr auto RowColor = "#E0F2F1";

    /// The row colour for an even index, white for an odd one (negative ones included).
    static QColor ForIndex(qsizetype index);
};

// The four list converters take a record and colour it by its position in the matching list
// of ApplicationContext, found by identity: an empty or absent list gives white, and so does
// a record that is not the very object the list holds (an equal copy included) or an absent
// record.

/// DateRangeEntry -> its row colour in ApplicationContext::DateRangeList.
class DateRangeRowColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Row index (int) -> row colour when even, white when odd or absent.
class IndexRowColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// WorkItem -> its row colour in ApplicationContext::WorkItemList.
class WorkItemRowColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// PatientRecord -> its row colour in ApplicationContext::PatientList.
class PatientRowColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// GroupRecord -> its row colour in ApplicationContext::GroupList.
class GroupRowColorConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

} // namespace QoAppMobile::Core
