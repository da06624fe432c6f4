// SPDX-License-Identifier: MIT
#pragma once

namespace TornelAppsDoctorWebApi {

/// How a server read ended. A failed read still gives its empty result (null, no list, 0);
/// this tells a screen why the result is empty.
enum class ReadOutcome {
    /// The server answered 200 and the body was read; a JSON null is an answer ("not found").
    Answered,
    /// Anything else: unreachable, refused, stalled, cut short, another status, an unreadable
    /// body, no client because nobody is signed in.
    Failed,
    /// The server answered 401: it no longer accepts the sign-in.
    SignInRefused,
};

/// How a read failed whose reply came with `statusCode` in place of 200.
constexpr ReadOutcome FailedReadOutcome(int statusCode)
{
    return statusCode == 401 ? ReadOutcome::SignInRefused : ReadOutcome::Failed;
}

} // namespace TornelAppsDoctorWebApi
