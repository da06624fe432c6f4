// SPDX-License-Identifier: MIT
#pragma once

namespace TornelAppsDoctorWebApi {

/// How an upload ended. A send that did not end Taken still gives its empty result (null, no
/// list); this tells the screen what to say about it.
enum class SendOutcome {
    /// The server answered with an accepted status and the record it stored.
    Taken,
    /// The server refused it (an error status or error reply), could not be reached, or the
    /// connection failed before the whole body went out: nothing was stored.
    Failed,
    /// The server may have stored it: the whole body went out and the reply was lost (stalled,
    /// or closed, reset or cut while the sign-in holds as far as the server tells), or an
    /// accepted status came with a reply that was cut, empty or unreadable.
    Unconfirmed,
    /// The server answered 401 (or, after a lost reply, refuses the sign-in when asked), or
    /// nobody is signed in any more.
    SignInRefused,
};

} // namespace TornelAppsDoctorWebApi
