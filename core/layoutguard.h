// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"

#include <QJSEngine>
#include <QVariant>

namespace QoAppMobile::Core {

/// Runs `call` for an object that layouts call (a converter, the record-field reader): a
/// failure goes to the layout's JavaScript engine when `owner` lives in one (an exception must
/// not unwind through the engine), else to the C++ caller.
template <class Call>
QVariant GuardedForLayout(QObject *owner, Call call)
{
    try {
        return call();
    } catch (const Runtime::Exception &failure) {
        QJSEngine *engine = qjsEngine(owner);
        if (!engine)
            throw;
        engine->throwError(failure.TypeName() + QStringLiteral(": ") + failure.Message());
        return QVariant();
    }
}

} // namespace QoAppMobile::Core
