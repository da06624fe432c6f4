// SPDX-License-Identifier: MIT
#pragma once

namespace TornelAppsDoctorWebApi {

/// How an upload ended: what the screen says about it, and whether it keeps what it sent.
enum class SendOutcome {
    /// The server answered with an accepted status and named what it stored.
    Taken,
    /// The server refused it (an error status or error reply), could not be reached, or the
    /// connection failed before the whole body went out: nothing was stored.
    Failed,
    /// The server may have stored it: the whole body went out and the reply was lost (stalled,
    /// or closed, reset or cut while the sign-in holds as far as the server tells), or an
    /// accepted status came with a reply that was cut, empty, unreadable or named nothing stored.
    Unconfirmed,
    /// The server answered 401 (or, after a lost reply, refuses the sign-in when asked), or
    /// nobody is signed in any more.
    SignInRefused,
};

/// What one upload gives back, as a network reply carries its own end: the record or list that
/// its reply held (null, no list otherwise) and how it ended. Only Taken means that the server
/// named what it stored.
template <class Stored>
struct SendResult
{
    Stored stored{};
    SendOutcome outcome = SendOutcome::Failed;
};

} // namespace TornelAppsDoctorWebApi
