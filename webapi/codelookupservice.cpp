// SPDX-License-Identifier: MIT
#include "webapi/codelookupservice.h"

#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

QCoro::Task<QString> CodeLookupService::LookupCodeAsync(QString key, Runtime::Decimal identifier)
{
    // Key and identifier are captured by value, so the URL builder owns its inputs; BaseUrl is
    // read when the builder runs.
    return ReadAsync<QString>([key, identifier] {
        // The identifier goes into the URL as the text DecimalUrlText makes of it.
        return FormatUrl(UrlFormat::FourItemB, ApiConfig::Instance().BaseUrl(), QLatin1String(CodeLookupRoute), key,
                         DecimalUrlText(identifier));
    });
}

} // namespace TornelAppsDoctorWebApi
