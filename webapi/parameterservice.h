// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/iparameterservice.h"

namespace TornelAppsDoctorWebApi {

/// Reads parameters: the parameter route followed by the number (and the scope).
class ParameterService : public IParameterService, private DataService
{
public:
    static constexpr auto ParameterRoute = "api/parameters/";

    ParameterService() = default;
    explicit ParameterService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<QString> GetParameterAsync(int parameterNumber) override;
    QCoro::Task<QString> GetScopedParameterAsync(int parameterNumber, int scope) override;
};

} // namespace TornelAppsDoctorWebApi
