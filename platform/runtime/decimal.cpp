// SPDX-License-Identifier: MIT
#include "platform/runtime/decimal.h"

#include "platform/runtime/exceptions.h"

#include <limits>

namespace Runtime {

namespace {

constexpr int maxScale = 28;
// 96 bits of coefficient, as the server's decimal holds.
constexpr __int128 maxCoefficient = (static_cast<__int128>(1) << 96) - 1;

__int128 PowerOfTen(int exponent)
{
    __int128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// An exponent beyond this takes any coefficient out of range or past the places a decimal
// holds, so larger ones are refused before they reach the arithmetic.
constexpr int maxExponent = 1000;

// The exponent's optional sign and digits, nothing else; no value past maxExponent.
std::optional<int> Exponent(QStringView text)
{
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > maxExponent)
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<Decimal> Decimal::Parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';

    __int128 coefficient = 0;
    int scale = 0;
    int digits = 0;
    bool inFraction = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > u'9')
            break;
        coefficient = coefficient * 10 + (c.unicode() - u'0');
        if (coefficient > maxCoefficient)
            return std::nullopt;
        ++digits;
        if (inFraction)
            ++scale;
    }
    if (digits == 0)
        return std::nullopt;

    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        const std::optional<int> exponent = Exponent(text.mid(i + 1));
        if (!exponent)
            return std::nullopt;
        i = n;
        scale -= *exponent;
        if (scale < 0) {
            if (-scale > maxScale)
                return std::nullopt;
            // Checked before multiplying: the product of a 96-bit coefficient and 10^28
            // does not fit even 128 bits.
            const __int128 factor = PowerOfTen(-scale);
            if (coefficient > maxCoefficient / factor)
                return std::nullopt;
            coefficient *= factor;
            scale = 0;
        }
    }
    if (i != n || scale > maxScale)
        return std::nullopt;

    Decimal result;
    result.m_coefficient = negative ? -coefficient : coefficient;
    result.m_scale = scale;
    return result;
}

QString Decimal::ToString() const
{
    const bool negative = m_coefficient < 0;
    __int128 magnitude = negative ? -m_coefficient : m_coefficient;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (m_scale > 0) {
        while (digits.size() <= m_scale)
            digits.prepend(u'0');
        digits.insert(digits.size() - m_scale, u'.');
    }
    if (negative)
        digits.prepend(u'-');
    return digits;
}

__int128 Decimal::RoundHalfEven() const
{
    const __int128 divisor = PowerOfTen(m_scale);
    __int128 quotient = m_coefficient / divisor;
    const __int128 remainder = m_coefficient % divisor; // carries the sign of the coefficient
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    const int direction = m_coefficient < 0 ? -1 : 1;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += direction;
    return quotient;
}

int Decimal::ToInt32RoundHalfEven() const
{
    const __int128 rounded = RoundHalfEven();
    if (rounded > std::numeric_limits<int>::max() || rounded < std::numeric_limits<int>::min())
        throw OverflowException(QStringLiteral("Value was either too large or too small for an Int32."));
    return static_cast<int>(rounded);
}

qint64 Decimal::ToInt64RoundHalfEven() const
{
    const __int128 rounded = RoundHalfEven();
    if (rounded > std::numeric_limits<qint64>::max() || rounded < std::numeric_limits<qint64>::min())
        throw OverflowException(QStringLiteral("Value was either too large or too small for an Int64."));
    return static_cast<qint64>(rounded);
}

int Decimal::Compare(const Decimal &a, const Decimal &b)
{
    // Divide the finer value down to the coarser scale instead of multiplying up, which could
    // overflow; the remainder then breaks a tie.
    if (a.m_scale < b.m_scale)
        return -Compare(b, a);
    const __int128 divisor = PowerOfTen(a.m_scale - b.m_scale);
    const __int128 quotient = a.m_coefficient / divisor;
    const __int128 remainder = a.m_coefficient % divisor;
    if (quotient != b.m_coefficient)
        return quotient < b.m_coefficient ? -1 : 1;
    return remainder < 0 ? -1 : (remainder > 0 ? 1 : 0);
}

} // namespace Runtime
