// SPDX-License-Identifier: MIT
#include "core/valueconverter.h"

#include "core/layoutguard.h"

namespace QoAppMobile::Core {

QVariant ValueConverter::Convert(const QVariant &value, const QVariant &, const QVariant &, const QVariant &)
{
    // Every forward conversion runs inside GuardedForLayout with this converter, and the target
    // type, parameter and culture never reach ConvertValue.
    return GuardedForLayout(this, [&] { return ConvertValue(value); });
}

QVariant ValueConverter::ConvertBack(const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
    return GuardedForLayout(this, [&]() -> QVariant {
        // className() gives the concrete subclass through Q_OBJECT, e.g.
        // "QoAppMobile::Core::UpperCaseConverter converts one way only."
        throw Runtime::NotImplementedException(
            QStringLiteral("%1 converts one way only.").arg(QString::fromUtf8(metaObject()->className())));
    });
}

} // namespace QoAppMobile::Core
