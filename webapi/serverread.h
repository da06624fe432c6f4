// SPDX-License-Identifier: MIT
#pragma once

#include "platform/runtime/exceptions.h"
#include "records/jsonreader.h"
#include "webapi/iapisession.h"
#include "webapi/readoutcome.h"
#include "webapi/servicefailure.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace TornelAppsDoctorWebApi {

/// Texts of the data services' URLs: the base URL, the route and the arguments, joined with
/// at most a separator between arguments.
namespace UrlFormat {
inline constexpr auto TwoItem = "%1%2";
inline constexpr auto ThreeItem = "%1%2%3";
inline constexpr auto FourItemA = "%1%2%3/%4";
inline constexpr auto FourItemB = "%1%2/%3/%4";
} // namespace UrlFormat

/// Fills a URL format in one pass (so a '%1' inside an item stays text); items are texts.
template <class... Items>
QString FormatUrl(const char *format, const Items &...items)
{
    return QString::fromLatin1(format).arg(items...);
}
/// A decimal as the URL's text form: its own digits and a '.', whatever the device's language
/// (what goes to the server is written in the C locale).
QString DecimalUrlText(const Runtime::Decimal &value);

namespace Detail {
/// The whole reply of a GET through a fresh client of `session`; throws when nobody is
/// signed in (no client) or no whole reply came.
QCoro::Task<HttpResponse> GetAsync(std::shared_ptr<IApiSession> session, QString url);
/// The body of a reply that answered exactly 200; throws with the reason phrase otherwise.
QByteArray BodyOf200(const HttpResponse &response);
} // namespace Detail

/// The one read every data service makes: `buildUrl` (which also checks the arguments), a
/// fresh client from `session`, a GET that must answer exactly 200, the body read as
/// `Result`. Any failure writes one error entry (the full name of `serviceType` and the
/// stack trace) and gives `Result{}` (null, no list, 0); the task never faults. Before it
/// returns, the read stores its outcome in the session (IApiSession::LastReadOutcome).
///
/// Takes no service object, so a service may be destroyed while its read is pending.
template <class Result>
QCoro::Task<Result> ReadFromServerAsync(std::shared_ptr<IApiSession> session, const std::type_info *serviceType,
                                        std::function<QString()> buildUrl)
{
    ReadOutcome outcome = ReadOutcome::Failed;
    Result result{};
    try {
        const QString url = buildUrl();
        const HttpResponse response = co_await Detail::GetAsync(session, url);
        outcome = FailedReadOutcome(response.StatusCode);
        result = WebApis::ShareModels::JsonReader::Read<Result>(Detail::BodyOf200(response));
        outcome = ReadOutcome::Answered;
    } catch (...) {
        LogServiceFailure(*serviceType, std::current_exception());
    }
    session->SetLastReadOutcome(outcome);
    co_return result;
}

} // namespace TornelAppsDoctorWebApi
