// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>

#include <compare>
#include <optional>

namespace Runtime {

/// An exact decimal number: an integer coefficient and a count of decimal places (0 to 28),
/// like the server's 128-bit decimal. No binary floating point ever touches it, so an
/// identifier read from JSON goes back into a URL digit for digit.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(int value) : m_coefficient(value) {} // NOLINT: implicit like the built-in numbers

    /// Parses invariant-culture text: optional sign, digits, optional fraction and exponent
    /// ("12", "-2.50", "1e3"). Gives no value for anything else or for more than 28 places.
    static std::optional<Decimal> Parse(QStringView text);

    /// Invariant text with the stored number of places ("2.50" stays "2.50").
    QString ToString() const;

    /// Rounds to the nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
    /// Throws OverflowException when the result does not fit 32 bits.
    int ToInt32RoundHalfEven() const;
    /// The same rounding to 64 bits; throws OverflowException when the result does not fit.
    qint64 ToInt64RoundHalfEven() const;

    int Scale() const { return m_scale; }

    friend bool operator==(const Decimal &a, const Decimal &b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b) { return Compare(a, b) <=> 0; }

private:
    static int Compare(const Decimal &a, const Decimal &b);
    __int128 RoundHalfEven() const;

    __int128 m_coefficient = 0;
    int m_scale = 0;
};

} // namespace Runtime

Q_DECLARE_METATYPE(Runtime::Decimal)
