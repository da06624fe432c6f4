// SPDX-License-Identifier: MIT
#pragma once

#include "records/logincredentials.h"

namespace WebApis::ShareModels {

/// Credentials with a flag and a text. Built only from its three values.
class ExtendedCredentials : public LoginCredentials
{
public:
    ExtendedCredentials(QString text, QString userName, QString password)
    {
        Text = std::move(text);
        UserName = std::move(userName);
        Password = std::move(password);
    }

    bool Flag = false;
    QString Text;
};

template <>
struct RecordFields<ExtendedCredentials>
{
    using Base = LoginCredentials;
    static constexpr auto Fields = std::make_tuple(Field("Flag", &ExtendedCredentials::Flag),
                                                   Field("Text", &ExtendedCredentials::Text));
};

} // namespace WebApis::ShareModels
