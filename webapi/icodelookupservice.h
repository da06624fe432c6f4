// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/decimal.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace TornelAppsDoctorWebApi {

/// Looks up the code the sending screens use to preselect a reference item. A failed read
/// gives a null text after one error entry in the remote log; the task never faults.
class ICodeLookupService
{
public:
    virtual ~ICodeLookupService() = default;

    /// The code for `key` in the context `identifier` (a group identifier or -1), or null.
    virtual QCoro::Task<QString> LookupCodeAsync(QString key, Runtime::Decimal identifier) = 0;
};

} // namespace TornelAppsDoctorWebApi
