// SPDX-License-Identifier: MIT
#include "core/valueconverter.h"

#include "platform/runtime/exceptions.h"

#include <QJSEngine>

namespace QoAppMobile::Core {

namespace {

/// Runs `convert`; a failure goes to the layout's JavaScript engine when the converter lives
/// in one (an exception must not unwind through the engine), else to the C++ caller.
template <class Convert>
QVariant Guarded(QObject *converter, Convert convert)
{
    try {
        return convert();
    } catch (const Runtime::Exception &failure) {
        QJSEngine *engine = qjsEngine(converter);
        if (!engine)
            throw;
        engine->throwError(failure.TypeName() + QStringLiteral(": ") + failure.Message());
        return QVariant();
    }
}

} // namespace

QVariant ValueConverter::Convert(const QVariant &value, const QVariant &, const QVariant &, const QVariant &)
{
    return Guarded(this, [&] { return ConvertValue(value); });
}

QVariant ValueConverter::ConvertBack(const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
    return Guarded(this, [&]() -> QVariant {
        throw Runtime::NotImplementedException(
            QStringLiteral("%1 converts one way only.").arg(QString::fromUtf8(metaObject()->className())));
    });
}

} // namespace QoAppMobile::Core
