// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace TornelAppsDoctorWebApi {

/// One sign-in as the session keeps it, also after it ended: whose it was and on which server.
/// What a screen read or recorded belongs to the sign-in it was made under.
struct SignInRecord
{
    /// The user name given at the sign-in, as typed.
    QString userName;
    /// The user the server named in its token reply; the given name when it named none.
    QString user;
    /// The server address the token came from.
    QString address;

    /// The same user on the same server. The users are compared exactly: only the server knows
    /// which spellings name one account, and it names its own in the reply. The addresses are
    /// compared in their normal form (ServerAddress::SameServer).
    bool IsSameUserAndServer(const SignInRecord &other) const;
};

} // namespace TornelAppsDoctorWebApi
