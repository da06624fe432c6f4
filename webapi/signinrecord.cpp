// SPDX-License-Identifier: MIT
#include "webapi/signinrecord.h"

#include "webapi/serveraddress.h"

namespace TornelAppsDoctorWebApi {

bool SignInRecord::IsSameUserAndServer(const SignInRecord &other) const
{
    // An empty user never matches, not even another empty one. The addresses are compared only
    // once the users agree.
    return !user.isEmpty() && user == other.user && ServerAddress::SameServer(address, other.address);
}

} // namespace TornelAppsDoctorWebApi
