// SPDX-License-Identifier: MIT
#pragma once

#include "webapi/dataservice.h"
#include "webapi/icodelookupservice.h"

namespace TornelAppsDoctorWebApi {

/// Looks codes up: the code-lookup route followed by the key and the identifier.
class CodeLookupService : public ICodeLookupService, private DataService
{
public:
    static constexpr auto CodeLookupRoute = "api/codes";

    CodeLookupService() = default;
    explicit CodeLookupService(std::shared_ptr<IApiSession> session) : DataService(std::move(session)) {}

    QCoro::Task<QString> LookupCodeAsync(QString key, Runtime::Decimal identifier) override;
};

} // namespace TornelAppsDoctorWebApi
