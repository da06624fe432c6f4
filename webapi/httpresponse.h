// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace TornelAppsDoctorWebApi {

/// A completed HTTP exchange: the status line and the whole (buffered) body.
struct HttpResponse
{
    int StatusCode = 0;
    QString ReasonPhrase;
    QByteArray Body;

    /// 2xx, as the HTTP client's success check counts it.
    bool IsSuccessStatusCode() const { return StatusCode >= 200 && StatusCode <= 299; }
};

} // namespace TornelAppsDoctorWebApi
