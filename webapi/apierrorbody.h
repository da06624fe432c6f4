// SPDX-License-Identifier: MIT
#pragma once

#include "records/recordfields.h"

#include <QString>

namespace TornelAppsDoctorWebApi {

/// The error body the server sends with some replies; `Message` is its error text.
class ApiErrorBody
{
public:
    QString Message;
};

} // namespace TornelAppsDoctorWebApi

template <>
struct WebApis::ShareModels::RecordFields<TornelAppsDoctorWebApi::ApiErrorBody>
{
    using Base = void;
    static constexpr auto Fields = std::make_tuple(WebApis::ShareModels::Field("Message", &TornelAppsDoctorWebApi::ApiErrorBody::Message));
};
