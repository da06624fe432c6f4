// SPDX-License-Identifier: MIT
#pragma once

#include "core/valueconverter.h"

namespace QoAppMobile::Core {

// Display texts. Case mapping and date formats follow the current culture (QLocale()).
// The typed converters give null for an absent value.

/// Texts shared by the converters that show a patient's name.
struct NameTexts
{
    /// Between the two parts of a name.
    static constexpr auto Separator = " ";
    /// `%1` the first character upper-cased, `%2` the rest lower-cased.
    static constexpr auto CapitalizeFormat = "%1%2";

    /// "élodie" -> "Élodie"; an empty text stays empty.
    static QString Capitalized(const QString &text);
};

/// Date-time -> the date in the culture's short date format.
class DateTextConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Text -> first character upper-cased, the rest lower-cased.
class CapitalizeConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// PatientSummary or PatientRecord -> "FAMILY Given": the family name upper-cased and the
/// given name capitalised; a missing or empty part is left out with its separator.
class PersonNameConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// PatientSummary or PatientRecord -> "Part1, Part2 (Part3)"; a missing part is an empty
/// text between its separators.
class AddressLineConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

    static constexpr auto FirstSeparator = ", ";
    static constexpr auto SecondSeparator = " (";
    static constexpr auto Closing = ")";

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Any value -> the text of its code: the value's text form compared exactly (case
/// included) with the two codes, anything else the default text; an absent value gives null.
class CodeToTextConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

    static constexpr auto FirstCode = "M";
    static constexpr auto FirstCodeText = "male";
    static constexpr auto SecondCode = "F";
    static constexpr auto SecondCodeText = "female";
    static constexpr auto DefaultCodeText = "unspecified";

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Text -> true when it is present and not empty.
class HasTextConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Any value -> its text form (a reference item's label); an absent value gives null.
class ToStringConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Text -> upper-cased.
class UpperCaseConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

/// Bool -> the yes text when true, an empty text when false.
class BoolToTextConverter : public ValueConverter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ValueConverter::ValueConverter;

    static constexpr auto YesText = "yes";

protected:
    QVariant ConvertValue(const QVariant &value) override;
};

} // namespace QoAppMobile::Core
