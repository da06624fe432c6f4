// SPDX-License-Identifier: MIT
#include "app/failuremessage.h"

#include "app/apptext.h"
#include "platform/runtime/exceptions.h"
#include "webapi/tlsfailure.h"

namespace QoAppMobile::iOS {

using TornelAppsDoctorWebApi::TlsFailure;

// Rethrows to pick the message by type: a Runtime::Exception is tried before std::exception, so
// its Message wins if it is both. Any other thrown value gives an empty text, not a null one.
QString MessageOf(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Runtime::Exception &error) {
        return error.Message();
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("");
    }
}

QString TlsFailureText(const QString &message)
{
    const auto failure = TornelAppsDoctorWebApi::TlsFailureOfMessage(message);
    // A message TlsFailureOfMessage does not recognise gives a null text, which callers can tell
    // apart from a translated one.
    if (!failure)
        return QString();
    switch (*failure) {
    case TlsFailure::OtherHost:
        return AppText("TlsOtherHost");
    case TlsFailure::Expired:
        return AppText("TlsExpired");
    case TlsFailure::SelfSigned:
        return AppText("TlsSelfSigned");
    case TlsFailure::UntrustedIssuer:
        return AppText("TlsUntrustedIssuer");
    // Unverified falls through to the shared return below.
    case TlsFailure::Unverified:
        break;
    }
    return AppText("TlsUnverified");
}

} // namespace QoAppMobile::iOS
