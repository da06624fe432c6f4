// SPDX-License-Identifier: MIT
#include "core/textconverters.h"

#include "core/recordvariant.h"

#include <QLocale>
#include <QStringList>

namespace QoAppMobile::Core {

QString NameTexts::Capitalized(const QString &text)
{
    // An empty text comes back unchanged, and this check keeps first(1) from being called on an
    // empty string, which needs at least one character.
    if (text.isEmpty())
        return text;
    // The first character is a whole code point, two UTF-16 units outside the BMP.
    const qsizetype firstLength = text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1;
    const QLocale culture;
    // The two-argument arg() fills %1 and %2 in one pass, so a '%' inside the name is not
    // substituted again; e.g. "éLODIE" gives upper "É" plus lower "lodie", "Élodie".
    return QString::fromLatin1(CapitalizeFormat)
        .arg(culture.toUpper(text.first(firstLength)), culture.toLower(text.sliced(firstLength)));
}

QVariant DateTextConverter::ConvertValue(const QVariant &value)
{
    const auto date = DateTimeFrom(value);
    // When DateTimeFrom gives nothing, the result is a null QVariant.
    if (!date)
        return QVariant();
    // Only the date part is shown, and the time of day is dropped.
    return QLocale().toString(date->date(), QLocale::ShortFormat);
}

QVariant CapitalizeConverter::ConvertValue(const QVariant &value)
{
    const QString text = TextFrom(value);
    // A null text gives a null result, while an empty but non-null text passes on and comes back
    // empty.
    if (text.isNull())
        return QVariant();
    return NameTexts::Capitalized(text);
}

QVariant PersonNameConverter::ConvertValue(const QVariant &value)
{
    const auto patient = PatientFrom(value);
    if (!patient)
        return QVariant();
    QStringList parts{QLocale().toUpper(patient->FamilyName), NameTexts::Capitalized(patient->GivenName)};
    // QString equality treats null and empty as equal, so both kinds of part are removed; e.g.
    // family "" and given "anne" give "Anne", with no leading separator.
    parts.removeAll(QString());
    return parts.join(QLatin1String(NameTexts::Separator));
}

QVariant AddressLineConverter::ConvertValue(const QVariant &value)
{
    const auto patient = PatientFrom(value);
    if (!patient)
        return QVariant();
    // No part is skipped: "1 rue X", "" and "Paris" give "1 rue X,  (Paris)", with two spaces
    // where the middle part is empty.
    return patient->AddressPart1 + QLatin1String(FirstSeparator) + patient->AddressPart2
        + QLatin1String(SecondSeparator) + patient->AddressPart3 + QLatin1String(Closing);
}

QVariant CodeToTextConverter::ConvertValue(const QVariant &value)
{
    // Checked first so an absent value gives null instead of the default text.
    if (IsAbsent(value))
        return QVariant();
    const QString code = TextFormOf(value);
    // The comparison is exact and case-sensitive, so "m" gives the default text.
    if (code == QLatin1String(FirstCode))
        return QString::fromLatin1(FirstCodeText);
    if (code == QLatin1String(SecondCode))
        return QString::fromLatin1(SecondCodeText);
    return QString::fromLatin1(DefaultCodeText);
}

QVariant HasTextConverter::ConvertValue(const QVariant &value)
{
    // There is no absence check here, so the result is always a bool; a null text counts as empty
    // and gives false.
    return !TextFrom(value).isEmpty();
}

QVariant ToStringConverter::ConvertValue(const QVariant &value)
{
    if (IsAbsent(value))
        return QVariant();
    return TextFormOf(value);
}

QVariant UpperCaseConverter::ConvertValue(const QVariant &value)
{
    const QString text = TextFrom(value);
    if (text.isNull())
        return QVariant();
    return QLocale().toUpper(text);
}

QVariant BoolToTextConverter::ConvertValue(const QVariant &value)
{
    if (IsAbsent(value))
        return QVariant();
    // Only a value whose meta type is exactly bool is accepted; an int 1 or the text "true" goes
    // to ThrowCastFailure instead of being converted.
    if (value.metaType() != QMetaType::fromType<bool>())
        ThrowCastFailure(value, "bool");
    // False gives an empty text, not a null one, so the result is never null for a present bool.
    return value.toBool() ? QString::fromLatin1(YesText) : QStringLiteral("");
}

} // namespace QoAppMobile::Core
