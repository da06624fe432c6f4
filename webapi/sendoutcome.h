// SPDX-License-Identifier: MIT
#pragma once

namespace TornelAppsDoctorWebApi {

/// How an upload ended. A send that did not end Taken still gives its empty result (null, no
/// list); this tells the screen what to say about it.
enum class SendOutcome {
    /// The server answered with an accepted status and a readable reply.
    Taken,
    /// The server refused it or could not be reached: nothing was stored.
    Failed,
    /// The whole body went out and no reply came (cut or stalled): the server may have stored it.
    Unconfirmed,
    /// The server answered 401, or nobody is signed in any more.
    SignInRefused,
};

} // namespace TornelAppsDoctorWebApi
