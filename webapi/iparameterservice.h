// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace TornelAppsDoctorWebApi {

/// Reads the server's numbered parameters (595 is the accent colour). A failed read gives a
/// null text after one error entry in the remote log; the tasks never fault.
class IParameterService
{
public:
    virtual ~IParameterService() = default;

    /// The value of parameter `parameterNumber`, or null.
    virtual QCoro::Task<QString> GetParameterAsync(int parameterNumber) = 0;
    /// The value of parameter `parameterNumber` within `scope`, or null.
    virtual QCoro::Task<QString> GetScopedParameterAsync(int parameterNumber, int scope) = 0;
};

} // namespace TornelAppsDoctorWebApi
