// SPDX-License-Identifier: MIT
#include "webapi/apiconfig.h"

namespace TornelAppsDoctorWebApi {

ApiConfig &ApiConfig::Instance()
{
    static ApiConfig instance;
    return instance;
}

} // namespace TornelAppsDoctorWebApi
