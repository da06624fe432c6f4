// SPDX-License-Identifier: MIT
#include "webapi/tlsfailure.h"

#include <QSslError>

#include <algorithm>
#include <array>

namespace TornelAppsDoctorWebApi {

namespace {

// Pairs a reason with its fixed message. TlsFailureOfMessage matches on that message, so each
// message must stay distinct from the others.
struct Reason
{
    TlsFailure failure;
    const char *message;
};

// In the order of TlsFailureOf's preference, the fallback last.
constexpr std::array Reasons{
    Reason{TlsFailure::OtherHost,
           "No secure connection could be made: the server's certificate was issued for another host name."},
    Reason{TlsFailure::Expired, "No secure connection could be made: the server's certificate has expired."},
    Reason{TlsFailure::SelfSigned, "No secure connection could be made: the server's certificate is self-signed."},
    Reason{TlsFailure::UntrustedIssuer,
           "No secure connection could be made: the issuer of the server's certificate is not trusted."},
    Reason{TlsFailure::Unverified,
           "No secure connection could be made: the server's certificate could not be verified."},
};

// Maps one Qt certificate error to the reason shown for it. Any error not listed here falls to
// Unverified.
TlsFailure FailureOf(QSslError::SslError error)
{
    switch (error) {
    case QSslError::HostNameMismatch:
        return TlsFailure::OtherHost;
    case QSslError::CertificateExpired:
        return TlsFailure::Expired;
    case QSslError::SelfSignedCertificate:
        return TlsFailure::SelfSigned;
    // No chain to a trusted root: the issuer is unknown here, or the root is not trusted.
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::CertificateUntrusted:
        return TlsFailure::UntrustedIssuer;
    default:
        return TlsFailure::Unverified;
    }
}

} // namespace

TlsFailure TlsFailureOf(const QList<QSslError> &errors)
{
    // Walks Reasons in their order and returns the first reason that any error maps to. For
    // example, {CertificateExpired, HostNameMismatch} gives OtherHost, because OtherHost comes
    // before Expired.
    for (const Reason &reason : Reasons) {
        if (std::any_of(errors.begin(), errors.end(),
                        [&](const QSslError &error) { return FailureOf(error.error()) == reason.failure; }))
            return reason.failure;
    }
    // Reached only for an empty list: FailureOf maps every error to a reason that Reasons holds,
    // so a non-empty list always returns inside the loop.
    return TlsFailure::Unverified;
}

QString TlsFailureMessage(TlsFailure failure)
{
    // Each of the five TlsFailure values has an entry in Reasons, so the search always finds one
    // before the end.
    const auto reason = std::find_if(Reasons.begin(), Reasons.end(), [&](const Reason &r) { return r.failure == failure; });
    return QString::fromLatin1(reason->message);
}

std::optional<TlsFailure> TlsFailureOfMessage(const QString &message)
{
    // The whole text must match exactly; any altered or translated message gives no reason.
    for (const Reason &reason : Reasons) {
        if (message == QLatin1String(reason.message))
            return reason.failure;
    }
    return std::nullopt;
}

} // namespace TornelAppsDoctorWebApi
