// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace WebApis::ShareModels {

/// What the doctor typed on the login screen.
class LoginCredentials
{
public:
    virtual ~LoginCredentials() = default;

    QString UserName;
    QString Password;
};

template <>
struct RecordFields<LoginCredentials>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(Field("UserName", &LoginCredentials::UserName),
                                                   Field("Password", &LoginCredentials::Password));
};

} // namespace WebApis::ShareModels
