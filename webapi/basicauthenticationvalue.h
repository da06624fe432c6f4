// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

namespace TornelAppsDoctorWebApi {

/// An HTTP Basic Authorization value (RFC 7617): the scheme and the Base64 of the UTF-8
/// bytes of "clientId:clientSecret".
class BasicAuthenticationValue
{
public:
    BasicAuthenticationValue(const QString &clientId, const QString &clientSecret);

    static constexpr auto Scheme = "Basic";

    const QByteArray &Parameter() const { return m_parameter; }
    /// The header value: scheme, space, parameter.
    QByteArray HeaderValue() const;

private:
    QByteArray m_parameter;
};

} // namespace TornelAppsDoctorWebApi
