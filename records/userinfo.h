// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace WebApis::ShareModels {

/// The signed-in user; the home greeting reads `FirstName` and `LastName`.
class UserInfo
{
public:
    QString Text1;
    QString FirstName;
    QString LastName;
    QString Text4;
    QString Text5;
    QString Text6;
    QString Text7;
    QString Text8;
    QString Text9;
    QString Text10;
    QString Text11;
};

template <>
struct RecordFields<UserInfo>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(
        Field("Text1", &UserInfo::Text1), Field("FirstName", &UserInfo::FirstName), Field("LastName", &UserInfo::LastName),
        Field("Text4", &UserInfo::Text4), Field("Text5", &UserInfo::Text5), Field("Text6", &UserInfo::Text6),
        Field("Text7", &UserInfo::Text7), Field("Text8", &UserInfo::Text8), Field("Text9", &UserInfo::Text9),
        Field("Text10", &UserInfo::Text10), Field("Text11", &UserInfo::Text11));
};

} // namespace WebApis::ShareModels
