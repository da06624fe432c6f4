// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <optional>

class QSslError;

namespace TornelAppsDoctorWebApi {

/// Why no secure connection could be made to a server: the fault of its certificate that a
/// user can tell the server's keeper, or Unverified when the errors name none of these.
enum class TlsFailure { Unverified, OtherHost, Expired, SelfSigned, UntrustedIssuer };

/// The one reason to name for the certificate errors of a failed handshake. Of several, in
/// this order: issued for another host (the address may be mistyped, which the user can mend),
/// expired, self-signed, issuer not trusted.
TlsFailure TlsFailureOf(const QList<QSslError> &errors);

/// The message of the request failure: readable, naming the reason. The app shows it in the
/// user's language (TlsFailureOfMessage finds the reason again).
QString TlsFailureMessage(TlsFailure failure);

/// The reason whose message `message` is; none for any other message.
std::optional<TlsFailure> TlsFailureOfMessage(const QString &message);

} // namespace TornelAppsDoctorWebApi
