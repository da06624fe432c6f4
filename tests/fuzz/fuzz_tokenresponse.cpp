// SPDX-License-Identifier: MIT
// The token endpoint's reply: anything but a JSON object fails as Runtime::Exception; every
// value of an object reads as text or a number.
#include "platform/runtime/exceptions.h"
#include "webapi/tokenresponse.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const TornelAppsDoctorWebApi::TokenResponse reply(
            QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
        (void)reply.AccessToken();
        (void)reply.ExpiresIn();
        (void)reply.TokenType();
        (void)reply.RefreshToken();
        (void)reply.UserClaim();
    } catch (const Runtime::Exception &) {
    }
    return 0;
}
